#pragma once

#include <cstdint>

class CCancelToken;

// Follows one comparison from outside: how far it has got, and whether it is
// to stop. Every call comes on the thread that runs the comparison, and often
// (after each span of up to 256 KiB, or each 2 KiB block of a slow source),
// so an observer only records what it is told.
class CompareObserver
{
public:
    virtual ~CompareObserver() = default;

    // Both files are open. Their sizes in bytes, -1 for one that has no size
    // known in advance (a pipe, a device).
    virtual void OnStarted(std::int64_t size1, std::int64_t size2)
    {
        (void)size1;
        (void)size2;
    }

    // Bytes read of each file so far.
    virtual void OnProgress(std::uint64_t read1, std::uint64_t read2)
    {
        (void)read1;
        (void)read2;
    }

    // The token that stops this comparison, or null when it can't be stopped.
    // Once it is cancelled, the comparison ends as soon as it can (a read that
    // waits for data included), shows nothing and returns kCompareCancelled.
    virtual const CCancelToken* CancelToken() const { return nullptr; }
};
