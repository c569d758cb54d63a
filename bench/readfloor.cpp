// The read floor: reads two files to their end in large blocks, alternating
// between them, and compares nothing. No comparison can be faster than this.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: readfloor FILE1 FILE2\n", stderr);
        return 2;
    }
    constexpr size_t kBlock = 128 * 1024;
    static char buffer1[kBlock], buffer2[kBlock];
    const int fd1 = open(argv[1], O_RDONLY);
    const int fd2 = open(argv[2], O_RDONLY);
    if (fd1 < 0 || fd2 < 0)
        return 2;
    posix_fadvise(fd1, 0, 0, POSIX_FADV_SEQUENTIAL);
    posix_fadvise(fd2, 0, 0, POSIX_FADV_SEQUENTIAL);
    bool more1 = true, more2 = true;
    while (more1 || more2) {
        if (more1)
            more1 = read(fd1, buffer1, kBlock) > 0;
        if (more2)
            more2 = read(fd2, buffer2, kBlock) > 0;
    }
    return 0;
}
