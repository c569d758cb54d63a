/*
 * Opens a path by starting xdg-open as a child process, without waiting for it to end, and words a
 * few system error numbers. ShellExecuteA first collects ended children, so that they don't pile
 * up as zombies, then checks the path itself, because the spawn's result can't tell a missing or
 * unreadable file.
 */
#include "platform/shell.h"

#include <cerrno>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Must stay above 32, since callers take 32 and below as a failure.
constexpr int kOpened = 42;

int CheckReadable(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOMEM)
            return SE_ERR_OOM;
        if (errno == EACCES)
            return SE_ERR_ACCESSDENIED;
        if (errno == ENOENT) {
            // Tell a missing file from a missing folder.
            const std::size_t slash = path.rfind('/');
            // The slash is kept so that "/a.txt" checks "/" and not an empty name.
            const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
            struct stat folderInfo;
            return stat(folder.c_str(), &folderInfo) == 0 && S_ISDIR(folderInfo.st_mode)
                       ? SE_ERR_FNF
                       : SE_ERR_PNF;
        }
        return SE_ERR_PNF;
    }
    // stat needs no read permission on the file itself, so that is asked separately.
    if (access(path.c_str(), R_OK) != 0)
        return SE_ERR_ACCESSDENIED;
    return 0;
}

} // namespace

int ShellExecuteA(void* /*owner*/, const char* /*verb*/, const std::string& path,
                  const char* /*parameters*/, const char* /*directory*/, int /*showCommand*/)
{
    // Earlier openers have long since handed over to their program: collect them.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (const int failure = CheckReadable(path); failure != 0)
        return failure;
    char program[] = "xdg-open";
    // argv takes pointers to writable characters, hence the copy of the const path.
    std::string argument = path;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // Returns the error number itself instead of setting errno.
    const int spawned = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (spawned == ENOMEM)
        return SE_ERR_OOM;
    return spawned == 0 ? kOpened : SE_ERR_NOASSOC;
}

bool FormatMessageA(unsigned number, std::string& text)
{
    // Worded as the desktop's shell words them, for the numbers it hands back.
    static constexpr struct
    {
        unsigned number;
        std::string_view text;
    } kTexts[] = {
        {0, "The operation completed successfully.\n"},
        {1, "Incorrect function.\n"},
        {2, "The system cannot find the file specified.\n"},
        {3, "The system cannot find the path specified.\n"},
        {5, "Access is denied.\n"},
        {8, "Not enough memory resources are available to process this command.\n"},
        {31, "A device attached to the system is not functioning.\n"},
    };
    for (const auto& entry : kTexts) {
        if (entry.number == number) {
            text = entry.text;
            return true;
        }
    }
    // An unknown number leaves the caller's text as it was.
    return false;
}
