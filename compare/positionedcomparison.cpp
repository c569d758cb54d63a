#include "compare/positionedcomparison.h"

#include "compare/chunkbuffers.h"
#include "compare/chunkthreads.h"
#include "platform/cancel.h"
#include "platform/file.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <exception>
#include <limits>
#include <mutex>
#include <vector>

namespace {

constexpr std::uint64_t kNowhere = std::numeric_limits<std::uint64_t>::max();

// What ended the comparison, where in the files: a differing byte, the end
// of either file or both, or a failure of the reads of a chunk (at its start).
struct Event
{
    std::uint64_t at = kNowhere;
    Parting parting;
    std::exception_ptr failure;
};

class PositionedComparison
{
public:
    PositionedComparison(const CFile& first, const CFile& second, std::uint64_t length,
                         const ReadPlanner& planner, const ProgressReport& progress)
        : m_first(first), m_second(second), m_length(length), m_planner(planner),
          m_progress(progress)
    {
    }

    Parting Run();

private:
    // The calling thread alone, from `offset` to `end`, in reads that grow
    // from the first one's size; false once something ended the comparison.
    bool Alone(std::uint64_t offset, std::uint64_t end, ChunkBuffers& buffers);
    // Chunks of the common length, taken in turn by every thread.
    void Together(ChunkBuffers& buffers, bool calling);
    // Compares `size` bytes at `offset`; false once something ended the
    // comparison there or before.
    bool CompareChunk(std::uint64_t offset, std::size_t size, ChunkBuffers& buffers);
    void Meet(Event event);
    // Whether a stop was asked for, by now: every thread then stops.
    bool Stopped();
    // Tells the observer how far the comparison has got: on the calling
    // thread.
    void Report() const
    {
        const std::uint64_t compared = m_compared.load(std::memory_order_relaxed);
        m_progress.Report(compared, compared);
    }
    // Keeps the system reading ahead of `offset`, a run at a time.
    void AskAhead(std::uint64_t offset);

    const CFile& m_first;
    const CFile& m_second;
    const std::uint64_t m_length;
    const ReadPlanner& m_planner;
    // How the rest is read, once the start is behind.
    ReadPlan m_plan;
    const ProgressReport& m_progress;
    // The next chunk's offset.
    std::atomic<std::uint64_t> m_next{0};
    // Where the first event met so far stands: nothing past it counts.
    std::atomic<std::uint64_t> m_bound{kNowhere};
    std::atomic<std::uint64_t> m_compared{0};
    std::atomic<std::uint64_t> m_askedTo{0};
    std::atomic<bool> m_stopAsked{false};
    std::mutex m_lock;
    Event m_event;
};

Parting PositionedComparison::Run()
{
    const std::uint64_t alone = std::min(m_planner.SoloLength(m_length), m_length);
    // The buffers hold the largest read this thread makes: a small pair
    // needs small ones.
    ChunkBuffers buffers(static_cast<std::size_t>(std::min<std::uint64_t>(
        ReadPlanner::kLargestFirst,
        std::bit_ceil(std::max<std::uint64_t>(m_length, ReadPlanner::kFirstRead)))));
    if (Alone(0, alone, buffers) && alone < m_length) {
        m_plan = m_planner.PlanRest(m_length, m_first, m_second);
        buffers.Hold(m_plan.chunkSize);
        m_next = alone;
        WorkOnThreads(m_plan.threads, m_plan.chunkSize, buffers,
                      [this](ChunkBuffers& own, bool calling) { Together(own, calling); });
    }
    if (m_stopAsked)
        throw CCancelledRead();
    if (m_event.at == kNowhere)
        Alone(m_length, kNowhere, buffers);
    if (m_stopAsked)
        throw CCancelledRead();
    if (m_event.failure)
        std::rethrow_exception(m_event.failure);
    return m_event.parting;
}

bool PositionedComparison::Alone(std::uint64_t offset, std::uint64_t end, ChunkBuffers& buffers)
{
    std::size_t size = ReadPlanner::kFirstRead;
    while (offset < end) {
        const auto piece = static_cast<std::size_t>(
            std::min<std::uint64_t>(std::min(size, buffers.Size()), end - offset));
        if (Stopped() || !CompareChunk(offset, piece, buffers))
            return false;
        offset += piece;
        size = std::min(size * 2, buffers.Size());
        Report();
    }
    return true;
}

void PositionedComparison::Together(ChunkBuffers& buffers, bool calling)
{
    const std::size_t chunk = m_plan.chunkSize;
    while (!Stopped()) {
        const std::uint64_t offset = m_next.fetch_add(chunk);
        if (offset >= m_length || offset >= m_bound.load(std::memory_order_acquire))
            return;
        const auto size =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk, m_length - offset));
        if (!CompareChunk(offset, size, buffers))
            return;
        if (calling)
            Report();
    }
}

bool PositionedComparison::CompareChunk(std::uint64_t offset, std::size_t size,
                                        ChunkBuffers& buffers)
{
    if (m_plan.readAheadRun != 0)
        AskAhead(offset);
    std::size_t got1 = 0;
    std::size_t got2 = 0;
    try {
        got1 = m_first.ReadAt(offset, buffers.First(), size);
        got2 = m_second.ReadAt(offset, buffers.Second(), size);
    } catch (...) {
        Meet({offset, {}, std::current_exception()});
        return false;
    }
    const std::size_t common = std::min(got1, got2);
    const std::size_t at = FirstDifference(buffers.First(), buffers.Second(), common);
    if (at < common) {
        Meet({offset + at, {true, offset + at, 0}, nullptr});
        return false;
    }
    if (got1 != got2) {
        Meet({offset + common, {true, offset + common, got1 < got2 ? 1 : 2}, nullptr});
        return false;
    }
    if (got1 < size) {
        // Both ended together, before their sizes said: identical so far
        // and no further.
        Meet({offset + got1, {false, offset + got1, 0}, nullptr});
        return false;
    }
    m_compared.fetch_add(size, std::memory_order_relaxed);
    return true;
}

void PositionedComparison::Meet(Event event)
{
    const std::lock_guard lock(m_lock);
    if (event.at >= m_event.at)
        return;
    m_bound.store(event.at, std::memory_order_release);
    m_event = std::move(event);
}

bool PositionedComparison::Stopped()
{
    if (m_stopAsked.load(std::memory_order_relaxed))
        return true;
    if (!m_progress.StopAsked())
        return false;
    m_stopAsked.store(true, std::memory_order_relaxed);
    return true;
}

void PositionedComparison::AskAhead(std::uint64_t offset)
{
    const std::uint64_t run = m_plan.readAheadRun;
    std::uint64_t askedTo = m_askedTo.load(std::memory_order_relaxed);
    // A run ahead of what is read: once less than that is asked for, the
    // next run is, of each file in turn.
    while (offset + run > askedTo) {
        if (m_askedTo.compare_exchange_weak(askedTo, askedTo + run, std::memory_order_relaxed)) {
            m_first.ReadAhead(askedTo, run);
            m_second.ReadAhead(askedTo, run);
            askedTo += run;
        }
    }
}

} // namespace

Parting CompareByPositionedReads(const CFile& first, const CFile& second, std::uint64_t length,
                                 const ReadPlanner& planner, const ProgressReport& progress)
{
    PositionedComparison comparison(first, second, length, planner, progress);
    return comparison.Run();
}
