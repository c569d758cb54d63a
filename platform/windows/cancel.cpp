#include "platform/cancel.h"

#include "platform/windows/stoppablecall.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <thread>

// A read of a disk file ends by itself, so for most reads the flag alone
// stops the comparison. A call that may wait without end is stopped by
// cancelling the waiting thread's synchronous I/O.

namespace {

// A thread that stands in a stoppable call, and which call it is; for
// overlapped I/O, the handle it was made on.
struct Waiter
{
    HANDLE thread;
    HANDLE overlapped;
    unsigned long long serial;
};

// The threads that stand in a stoppable call, by the token that stops them.
std::mutex g_lock;
unsigned long long g_serial = 0;
std::map<const CCancelToken*, Waiter>& Waiting()
{
    static std::map<const CCancelToken*, Waiter> waiting;
    return waiting;
}

enum class Asked
{
    Stopped,  // the call was cancelled, or is over
    NotInside // the thread is not inside the call (yet, or any more)
};

// Cancels the call of `token` if it is still call `serial` (any, for 0).
Asked AskToStop(const CCancelToken* token, unsigned long long& serial)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto waiting = Waiting().find(token);
    if (waiting == Waiting().end() || (serial != 0 && waiting->second.serial != serial))
        return Asked::Stopped;
    serial = waiting->second.serial;
    const Waiter& waiter = waiting->second;
    const BOOL cancelled = waiter.overlapped != nullptr ? CancelIoEx(waiter.overlapped, nullptr)
                                                        : CancelSynchronousIo(waiter.thread);
    if (cancelled || GetLastError() != ERROR_NOT_FOUND)
        return Asked::Stopped;
    return Asked::NotInside;
}

} // namespace

// The token holds nothing of this host's: the calls that may wait are kept
// above, by the token that stops them.
class CCancelToken::Waker
{
};

CCancelToken::CCancelToken() = default;

CCancelToken::~CCancelToken() = default;

void CCancelToken::Cancel()
{
    m_cancelled.store(true, std::memory_order_release);
    // A thread that registers its call from now on sees the flag and makes
    // none. One already registered may not have reached its call yet: it is
    // asked again, from a thread of its own so that the caller never waits,
    // until the call is stopped or over.
    unsigned long long serial = 0;
    if (AskToStop(this, serial) == Asked::Stopped)
        return;
    std::thread([token = static_cast<const CCancelToken*>(this), serial]() mutable {
        while (AskToStop(token, serial) == Asked::NotInside)
            Sleep(1);
    }).detach();
}

CStoppableCall::CStoppableCall(const CCancelToken* token, HANDLE overlapped) : m_token(token)
{
    if (m_token == nullptr)
        return;
    HANDLE thread = nullptr;
    if (overlapped == nullptr)
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread,
                        THREAD_TERMINATE, FALSE, 0);
    const std::lock_guard<std::mutex> hold(g_lock);
    Waiting()[m_token] = {thread, overlapped, ++g_serial};
}

CStoppableCall::~CStoppableCall()
{
    if (m_token == nullptr)
        return;
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto waiting = Waiting().find(m_token);
    if (waiting != Waiting().end()) {
        if (waiting->second.thread != nullptr)
            CloseHandle(waiting->second.thread);
        Waiting().erase(waiting);
    }
}

bool CStoppableCall::Stopped() const
{
    return m_token != nullptr && m_token->IsCancelled();
}
