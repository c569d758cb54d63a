#pragma once

#include <cstdint>

// Where the files open as `fd1` and `fd2` lie on one disk that the system
// calls rotational, whose head moves between them: how far the system reads
// ahead of sequential reads there, in bytes. 0 where either lies on no block
// device of its own (tmpfs, a network share, btrfs's devices), or the system
// says nothing.
std::uint64_t RotationalDiskReadAhead(int fd1, int fd2);
