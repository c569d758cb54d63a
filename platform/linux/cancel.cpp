#include "platform/linux/cancel.h"

#include "platform/cancel.h"

#include <fcntl.h>
#include <unistd.h>

// A pipe of the token's own, into which a cancel writes a byte: a read that
// waits for data watches its other end beside its own descriptor.
class CCancelToken::Waker
{
public:
    Waker()
    {
        if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            m_pipe[0] = m_pipe[1] = -1;
    }
    ~Waker()
    {
        for (int fd : m_pipe) {
            if (fd >= 0)
                close(fd);
        }
    }
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

    void Wake() const
    {
        if (m_pipe[1] >= 0) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = write(m_pipe[1], &byte, 1);
        }
    }
    int ReadEnd() const { return m_pipe[0]; }

private:
    int m_pipe[2] = {-1, -1};
};

CCancelToken::CCancelToken() : m_waker(std::make_unique<Waker>()) {}

CCancelToken::~CCancelToken() = default;

void CCancelToken::Cancel()
{
    if (m_cancelled.exchange(true, std::memory_order_acq_rel))
        return;
    m_waker->Wake();
}

int CancelDescriptor(const CCancelToken& token)
{
    return token.HostWaker()->ReadEnd();
}
