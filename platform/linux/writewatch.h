#pragma once

// Watches for writes to open files, all of them in one notification instance
// kept for the life of the process. The system retires an instance that held
// watches only after a grace period, and closing it waits for that: a
// milliseconds-long wait, longer on a busy machine, that the process now
// pays at most once, at its end, and only when it watched at all.

// Sets a watch on the file open as `fd`, opened as `path`: through the
// descriptor's link in /proc where there is one, else through the name, kept
// only when the name still leads to the open file. Returns the watch's
// number, or -1 where none can be set.
int AddWriteWatch(int fd, const char* path);

// The same for a signal handler: it makes no allocation and takes no lock.
// What the watch sees counts from its first WriteWatchSeen on, and events
// lost before that count as a write.
int AddWriteWatchFromHandler(int fd, const char* path);

// What the watch has seen since it was set (WatchEvents bits).
unsigned WriteWatchSeen(int watch);

// Takes the watch away; what it saw is forgotten. (A file open twice has one
// watch, which this takes away for both.)
void RemoveWriteWatch(int watch);
