#pragma once

#include <atomic>

// A request to stop, made on one thread and seen on another, even by a read
// that is waiting for data to arrive.
class CCancelToken
{
public:
    CCancelToken();
    ~CCancelToken();
    CCancelToken(const CCancelToken&) = delete;
    CCancelToken& operator=(const CCancelToken&) = delete;

    // Safe from any thread, any number of times.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

    // A descriptor that becomes readable once the token is cancelled, for a
    // wait on data to watch beside its own (-1 if none could be made).
    int WaitHandle() const { return m_pipe[0]; }

private:
    std::atomic<bool> m_cancelled{false};
    int m_pipe[2] = {-1, -1};
};

// Thrown out of a read that was stopped through its token.
class CCancelledRead
{
};
