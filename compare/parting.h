#pragma once

#include "compare/observer.h"
#include "platform/cancel.h"

#include <cstddef>
#include <cstdint>

// Where two files part, for a comparison that ran to its end: whether they
// differ, and, when they do, where.
struct Parting
{
    bool different = false;
    // The offset of the first byte that differs, or, when one file ended
    // first, the length of that file; for identical files, their length.
    std::uint64_t offset = 0;
    // 0 when a byte differs; else the file (1 or 2) that ended first.
    int endedFirst = 0;
};

// Hands the observer what it asks for while a comparison runs: the sizes
// once, then how far it has got; and tells whether it is to stop.
class ProgressReport
{
public:
    ProgressReport(CompareObserver* observer, std::int64_t size1, std::int64_t size2)
        : m_observer(observer)
    {
        if (observer == nullptr)
            return;
        m_cancel = observer->CancelToken();
        observer->OnStarted(size1, size2);
    }

    // Safe from any thread.
    bool StopAsked() const { return m_cancel != nullptr && m_cancel->IsCancelled(); }

    // The bytes compared of each file so far; on the comparison's own thread.
    void Report(std::uint64_t done1, std::uint64_t done2) const
    {
        if (m_observer != nullptr)
            m_observer->OnProgress(done1, done2);
    }

private:
    CompareObserver* m_observer;
    const CCancelToken* m_cancel = nullptr;
};

// Where the first unequal pair of bytes of `a` and `b` stands, `count` when
// there is none.
std::size_t FirstDifference(const unsigned char* a, const unsigned char* b, std::size_t count);
