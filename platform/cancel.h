#pragma once

#include <atomic>
#include <memory>

// A request to stop, made on one thread and seen on another, even by a read
// that is waiting for data to arrive: each host wakes such a read in its own
// way (platform/linux/cancel.cpp, platform/windows/cancel.cpp).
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

    // What the host keeps with the token to wake a read that waits; null
    // where it keeps nothing there.
    class Waker;
    const Waker* HostWaker() const { return m_waker.get(); }

private:
    std::atomic<bool> m_cancelled{false};
    const std::unique_ptr<Waker> m_waker;
};

// Thrown out of a read that was stopped through its token.
class CCancelledRead
{
};
