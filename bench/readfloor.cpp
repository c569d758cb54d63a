// The read floors: read two files to their end and compare nothing. No
// comparison can be faster than this.
//
//   readfloor FILE1 FILE2               alternates 128 KiB reads of the two
//   readfloor --one-by-one FILE1 FILE2  reads FILE1 to its end, then FILE2,
//                                       in 256 KiB reads (the tighter floor)

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxBlock = 256 * 1024;
char g_buffer1[kMaxBlock], g_buffer2[kMaxBlock];

int Open(const char* path)
{
    const int fd = open(path, O_RDONLY);
    if (fd >= 0)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

} // namespace

int main(int argc, char** argv)
{
    const bool oneByOne = argc == 4 && std::strcmp(argv[1], "--one-by-one") == 0;
    if (argc != 3 && !oneByOne) {
        std::fputs("usage: readfloor [--one-by-one] FILE1 FILE2\n", stderr);
        return 2;
    }
    const int fd1 = Open(argv[argc - 2]);
    const int fd2 = Open(argv[argc - 1]);
    if (fd1 < 0 || fd2 < 0)
        return 2;
    if (oneByOne) {
        while (read(fd1, g_buffer1, kMaxBlock) > 0) {
        }
        while (read(fd2, g_buffer2, kMaxBlock) > 0) {
        }
        return 0;
    }
    constexpr size_t kBlock = 128 * 1024;
    bool more1 = true, more2 = true;
    while (more1 || more2) {
        if (more1)
            more1 = read(fd1, g_buffer1, kBlock) > 0;
        if (more2)
            more2 = read(fd2, g_buffer2, kBlock) > 0;
    }
    return 0;
}
