#pragma once

// Makes the signal that announces a lease break harmless for the whole
// process. Called at start-up, before any file is opened; opening a file
// with shareDenyWrite calls it too.
void InstallLeaseBreakHandler();
