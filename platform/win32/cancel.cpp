#include "platform/cancel.h"

#include "platform/win32/stoppablecall.h"

#include <windows.h>

#include <map>
#include <mutex>

// A read of a disk file ends by itself, so for most reads the flag alone
// stops the comparison. A call that may wait without end is stopped by
// cancelling the waiting thread's synchronous I/O.

namespace {

// How long a cancel keeps asking a waiting call to stop, in milliseconds.
constexpr ULONGLONG kPatience = 50;

// The threads that stand in a stoppable call, by the token that stops them.
std::mutex g_lock;
std::map<const CCancelToken*, HANDLE>& Waiting()
{
    static std::map<const CCancelToken*, HANDLE> waiting;
    return waiting;
}

} // namespace

CCancelToken::CCancelToken() = default;

CCancelToken::~CCancelToken() = default;

void CCancelToken::Cancel()
{
    m_cancelled.store(true, std::memory_order_release);
    // The waiting thread may not have reached its call yet, or be on its way
    // out of one that is ending by itself: ask again until the call is
    // stopped or has ended, for a moment at most (a call that can't be
    // stopped ends in its own time, and the flag stops what follows it).
    const ULONGLONG until = GetTickCount64() + kPatience;
    for (;;) {
        {
            const std::lock_guard<std::mutex> hold(g_lock);
            const auto waiting = Waiting().find(this);
            if (waiting == Waiting().end() || CancelSynchronousIo(waiting->second) ||
                GetLastError() != ERROR_NOT_FOUND)
                return;
        }
        if (GetTickCount64() >= until)
            return;
        SwitchToThread();
    }
}

CStoppableCall::CStoppableCall(const CCancelToken* token) : m_token(token)
{
    if (m_token == nullptr)
        return;
    HANDLE thread = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread,
                    THREAD_TERMINATE, FALSE, 0);
    const std::lock_guard<std::mutex> hold(g_lock);
    Waiting()[m_token] = thread;
}

CStoppableCall::~CStoppableCall()
{
    if (m_token == nullptr)
        return;
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto waiting = Waiting().find(m_token);
    if (waiting != Waiting().end()) {
        if (waiting->second != nullptr)
            CloseHandle(waiting->second);
        Waiting().erase(waiting);
    }
}
