/*
 * Pairs a cancelled flag with a pipe, whose byte can wake a blocked poll.
 */
#include "platform/cancel.h"

#include <fcntl.h>
#include <unistd.h>

CCancelToken::CCancelToken()
{
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        m_pipe[0] = m_pipe[1] = -1;
}

CCancelToken::~CCancelToken()
{
    for (int fd : m_pipe) {
        if (fd >= 0)
            close(fd);
    }
}

void CCancelToken::Cancel()
{
    // Set before the byte is written, so a woken waiter finds it set.
    if (m_cancelled.exchange(true, std::memory_order_acq_rel))
        return;
    if (m_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(m_pipe[1], &byte, 1);
    }
}
