/*
 * Carries a comparison's state between two threads without a lock. The engine's side stores sizes
 * and counts through the overrides, while the other side polls the getters and may call Cancel,
 * which sets the token the engine gets from CancelToken.
 */
#pragma once

#include "compare/observer.h"
#include "platform/cancel.h"

#include <atomic>
#include <cstdint>

// What the engine tells about its progress, kept for the windows' thread to
// read at its own pace.
class ProgressObserver : public CompareObserver
{
public:
    void OnStarted(std::int64_t size1, std::int64_t size2) override
    {
        m_size1.store(size1, std::memory_order_relaxed);
        m_size2.store(size2, std::memory_order_relaxed);
        // Stored last and with release, so that a reader who sees Started() true also sees both
        // sizes.
        m_started.store(true, std::memory_order_release);
    }
    void OnProgress(std::uint64_t read1, std::uint64_t read2) override
    {
        // Two separate stores: a reader may get a new count beside an old one.
        m_read1.store(read1, std::memory_order_relaxed);
        m_read2.store(read2, std::memory_order_relaxed);
    }
    const CCancelToken* CancelToken() const override { return &m_token; }

    void Cancel() { m_token.Cancel(); }
    bool Started() const { return m_started.load(std::memory_order_acquire); }
    std::int64_t Size1() const { return m_size1.load(std::memory_order_relaxed); }
    std::int64_t Size2() const { return m_size2.load(std::memory_order_relaxed); }
    std::uint64_t Read1() const { return m_read1.load(std::memory_order_relaxed); }
    std::uint64_t Read2() const { return m_read2.load(std::memory_order_relaxed); }

private:
    CCancelToken m_token;
    std::atomic<bool> m_started{false};
    // Stays -1 until OnStarted stores a size.
    std::atomic<std::int64_t> m_size1{-1};
    std::atomic<std::int64_t> m_size2{-1};
    std::atomic<std::uint64_t> m_read1{0};
    std::atomic<std::uint64_t> m_read2{0};
};
