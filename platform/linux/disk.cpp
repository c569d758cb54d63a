#include "platform/linux/disk.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The folder of the whole disk that holds the file open as `fd`, in /sys (a
// partition's parent), or empty.
std::string DiskFolder(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return {};
    const std::string device = "/sys/dev/block/" + std::to_string(major(info.st_dev)) + ":" +
                               std::to_string(minor(info.st_dev));
    char resolved[PATH_MAX];
    if (realpath(device.c_str(), resolved) == nullptr)
        return {};
    std::string folder = resolved;
    struct stat partition;
    if (stat((folder + "/partition").c_str(), &partition) == 0)
        folder.erase(folder.rfind('/'));
    return folder;
}

// The number a file of the disk's queue holds, or -1.
long long QueueNumber(const std::string& disk, const char* name)
{
    FILE* const file = std::fopen((disk + "/queue/" + name).c_str(), "re");
    if (file == nullptr)
        return -1;
    long long number = -1;
    if (std::fscanf(file, "%lld", &number) != 1)
        number = -1;
    std::fclose(file);
    return number;
}

} // namespace

std::uint64_t RotationalDiskReadAhead(int fd1, int fd2)
{
    const std::string disk = DiskFolder(fd1);
    if (disk.empty() || disk != DiskFolder(fd2) || QueueNumber(disk, "rotational") != 1)
        return 0;
    const long long kib = QueueNumber(disk, "read_ahead_kb");
    return kib > 0 ? static_cast<std::uint64_t>(kib) << 10 : 1;
}
