#pragma once

// What a file's system tells of its regular files.
struct FileSystemTraits
{
    // The size is the length of the bytes. Not so where the bytes are made
    // as they are read (/proc, /sys and their kin) or a system is not known
    // to keep it so.
    bool sizesKnown = false;
    // A write through a shared mapping moves neither the file's times nor
    // any event (tmpfs).
    bool mappedWritesUnseen = false;
};

// The traits of the system that holds the file open as `fd`.
FileSystemTraits FileSystemOf(int fd);
