#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// Whether this process holds the file at `path` open, as /proc lists its
// descriptors.
inline bool HeldOpenHere(const std::string& path)
{
    const std::filesystem::path file = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == file)
            return true;
    }
    return false;
}
