#pragma once

// A read lease holds writers off while a file is read: a writer's open waits
// until the lease is let go, or until the system's lease-break time runs out
// and takes the lease away. While the lease lasts nothing can write to the
// file, and no watch is needed; once its break begins, a watch is set at once
// (from the signal that announces it), so that a writer that outwaits the
// lease is seen.

// Makes the signal that announces a lease break start those watches, and do
// nothing else. Called at start-up, before any file is opened; opening a
// file with shareDenyWrite calls it too.
void InstallLeaseBreakHandler();

// Has a break of the lease held on the file open as `fd` (opened as `path`,
// which must outlive the call below) start a watch. Returns a handle, or -1
// when no more files can be followed so (watch such a file from the start).
int FollowLeaseBreak(int fd, const char* path);

// Ends that: returns the watch a break started, or -1 when none did.
int StopFollowingLeaseBreak(int handle);
