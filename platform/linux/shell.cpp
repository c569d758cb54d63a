#include "platform/shell.h"

#include "platform/translation.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kOpened = 42;

// Shell-open results of 32 or less.
enum : int
{
    SE_ERR_FNF = 2,          // the file does not exist
    SE_ERR_PNF = 3,          // its folder does not exist
    SE_ERR_ACCESSDENIED = 5, // it can't be read
    SE_ERR_OOM = 8,          // memory ran out
    SE_ERR_NOASSOC = 31,     // no program to open it could be found or started
};

// How long the opener has to say whether it could open the page. It either
// hands the page to a program and ends, or fails, within a few seconds; one
// still running then is the program itself (a browser in the terminal).
constexpr auto kOpenerVerdictWait = std::chrono::seconds(5);

// xdg-open's exit status as a shell-open result.
int OpenerResult(int status)
{
    if (!WIFEXITED(status))
        return SE_ERR_NOASSOC;
    switch (WEXITSTATUS(status)) {
    case 0:
        return kOpened;
    case 2: // the file does not exist
        return SE_ERR_FNF;
    default: // 1 bad arguments, 3 no program for it, 4 the program failed
        return SE_ERR_NOASSOC;
    }
}

// Waits for the opener's verdict; one that keeps running has opened the page,
// and is collected when it ends, so that it never lingers as a zombie.
int AwaitOpener(pid_t child)
{
    const auto deadline = std::chrono::steady_clock::now() + kOpenerVerdictWait;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return OpenerResult(status);
        if (ended < 0 && errno != EINTR)
            return kOpened; // collected elsewhere: nothing more to learn
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return kOpened;
}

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
            const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
            struct stat folderInfo;
            return stat(folder.c_str(), &folderInfo) == 0 && S_ISDIR(folderInfo.st_mode)
                       ? SE_ERR_FNF
                       : SE_ERR_PNF;
        }
        return SE_ERR_PNF;
    }
    if (access(path.c_str(), R_OK) != 0)
        return SE_ERR_ACCESSDENIED;
    return 0;
}

} // namespace

// xdg-open, found on PATH and started without a shell, waited for a few
// seconds at most.
int ShellOpen(const std::string& path)
{
    if (const int failure = CheckReadable(path); failure != 0)
        return failure;
    char program[] = "xdg-open";
    std::string argument = path;
    char* argv[] = {program, argument.data(), nullptr};
    // The opener gets the signals' default actions, whatever this process
    // ignores (a closed pipe).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned == ENOMEM)
        return SE_ERR_OOM;
    if (spawned != 0)
        return SE_ERR_NOASSOC;
    return AwaitOpener(child);
}

bool LookUpSystemMessage(unsigned number, std::string& text)
{
    // Worded as the desktop's shell words them, for the numbers it hands back.
    static constexpr struct
    {
        unsigned number;
        const char* text;
    } kTexts[] = {
        {0, TrNoop("The operation completed successfully.\n")},
        {1, TrNoop("Incorrect function.\n")},
        {2, TrNoop("The system cannot find the file specified.\n")},
        {3, TrNoop("The system cannot find the path specified.\n")},
        {5, TrNoop("Access is denied.\n")},
        {8, TrNoop("Not enough memory resources are available to process this command.\n")},
        {31, TrNoop("A device attached to the system is not functioning.\n")},
    };
    for (const auto& entry : kTexts) {
        if (entry.number == number) {
            text = Tr(entry.text);
            return true;
        }
    }
    return false;
}
