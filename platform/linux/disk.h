#pragma once

// Whether the files open as `fd1` and `fd2` lie on one disk that the system
// calls rotational, whose head moves between them: false where either lies on
// no block device of its own (tmpfs, a network share, btrfs's devices) or
// the system says nothing.
bool OnOneRotationalDisk(int fd1, int fd2);
