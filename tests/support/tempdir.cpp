/*
 * Gives a test a folder of its own, helpers to fill it, and functions to read back a file's
 * contents and time. The folder is made in the constructor, which throws if it can't be, so an
 * existing TempDir has a real path. The destructor removes the whole tree.
 */
#include "tests/support/tempdir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#endif

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path().string()) {}

TempDir::TempDir(const std::string& parent)
{
#ifdef _WIN32
    // No mkdtemp: a new name from the process id and a count, made or tried again.
    static unsigned count = 0;
    // Only a name already taken leads to another try, with the next count; any other error throws,
    // since a new name would not cure it.
    for (;;) {
        const std::string path = (std::filesystem::path(parent) /
                                  ("korvello-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(++count)))
                                     .string();
        if (CreateDirectoryA(path.c_str(), nullptr)) {
            m_path = path;
            break;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot make " + path);
    }
#else
    std::string pattern = (std::filesystem::path(parent) / "korvello-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so pattern must be writable and holds
    // the real name only afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
#endif
}

TempDir::~TempDir()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::operator/(std::string_view name) const
{
    return m_path + "/" + std::string(name);
}

std::string TempDir::Write(std::string_view name, std::string_view contents) const
{
    // Folders within name are not created, so they must exist already. Binary mode keeps line
    // feeds as given on Windows, and an existing file is replaced.
    const std::string path = *this / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // A failed open also leaves the stream in a failed state, so this one test catches it as well.
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string ReadAll(const std::string& path)
{
    // A file that can't be opened yields an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long long ModifiedNs(const std::string& path)
{
#ifdef _WIN32
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return -1;
    // Counted from the file clock's own epoch, so compare these values with each other, not with
    // Unix times.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
#else
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return -1;
    return info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
#endif
}
