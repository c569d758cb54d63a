/*
 * Forks a child that tries to open the file for writing without waiting, and learns from its exit
 * status whether it got in.
 */
#include "tests/support/writeprobe.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

bool WriterGetsIn(const std::string& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        // _exit keeps the child from running the test binary's exit handlers.
        _exit(fd >= 0 ? 0 : (errno == EWOULDBLOCK ? 1 : 2));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
