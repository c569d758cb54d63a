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

bool Rotational(const std::string& disk)
{
    FILE* const flag = std::fopen((disk + "/queue/rotational").c_str(), "re");
    if (flag == nullptr)
        return false;
    const int first = std::fgetc(flag);
    std::fclose(flag);
    return first == '1';
}

} // namespace

bool OnOneRotationalDisk(int fd1, int fd2)
{
    const std::string disk = DiskFolder(fd1);
    return !disk.empty() && disk == DiskFolder(fd2) && Rotational(disk);
}
