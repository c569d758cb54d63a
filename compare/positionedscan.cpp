/*
 * Scans two files for differing ranges on several threads, yet feeds one joiner in file order.
 * Each thread takes the next chunk index, waits until the ring of slots has room for it, scans
 * without holding m_lock, then marks its slot done and delivers the run of done slots at the
 * front. Once the threads are back, Run turns a stop or a read failure into an exception;
 * otherwise Beyond carries on alone from m_end.
 */
#include "compare/positionedscan.h"

#include "compare/chunkbuffers.h"
#include "compare/chunkthreads.h"
#include "platform/cancel.h"
#include "platform/file.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <vector>

namespace {

constexpr std::uint64_t kNowhere = std::numeric_limits<std::uint64_t>::max();

// One chunk's scan, waiting for those before it to go out first.
struct Slot
{
    RangeScan scan;
    bool done = false;
    // Where the shorter file ended in the chunk, before its size said; else
    // kNowhere.
    std::uint64_t endedAt = kNowhere;
    // Kept rather than thrown on the spot, so that a failure counts only when its chunk's turn
    // comes: one past an earlier end or failure is dropped.
    std::exception_ptr failure;
};

class PositionedScan
{
public:
    PositionedScan(const CFile& first, const CFile& second, std::uint64_t from,
                   std::uint64_t length, const ReadPlanner& planner, const ProgressReport& progress,
                   DifferenceSink& sink)
        : m_first(first), m_second(second), m_from(from), m_length(length), m_planner(planner),
          m_progress(progress), m_joiner(sink), m_end(length)
    {
    }

    DifferenceSummary Run();

private:
    // Chunks of the common length, taken in turn by every thread.
    void Work(ChunkBuffers& buffers, bool calling);
    void ScanChunk(std::uint64_t offset, std::size_t size, ChunkBuffers& buffers, Slot& slot) const;
    // Hands the scans that are done on to the joiner, in the files' order.
    // Called with m_lock held.
    void Deliver();
    // Past the common length (or where a file ended before it): on in turn
    // until the shorter file ends, then the longer one to its end.
    void Beyond(ChunkBuffers& buffers);
    bool StopAsked();
    void Report() const
    {
        const std::uint64_t done = m_from + m_scanned.load(std::memory_order_relaxed);
        m_progress.Report(done, done);
    }

    const CFile& m_first;
    const CFile& m_second;
    const std::uint64_t m_from;
    const std::uint64_t m_length;
    const ReadPlanner& m_planner;
    const ProgressReport& m_progress;
    RangeJoiner m_joiner;
    ReadPlan m_plan;
    DifferenceSummary m_summary;
    std::atomic<std::uint64_t> m_taken{0};
    // Grows on delivery, not on scanning, so the progress shown has no gap behind it. Atomic
    // because Report reads it without m_lock.
    std::atomic<std::uint64_t> m_scanned{0};
    std::atomic<bool> m_stopAsked{false};
    // Guarded by m_lock: the chunks' scans, a few for each thread, the next
    // to go out, and why no more chunks are to be taken.
    std::mutex m_lock;
    std::condition_variable m_room;
    std::vector<Slot> m_slots;
    std::uint64_t m_delivered = 0;
    std::uint64_t m_end;
    bool m_over = false;
    std::exception_ptr m_failure;
};

DifferenceSummary PositionedScan::Run()
{
    // Zero when m_from lies past m_length. If the planner leaves all of it to one thread, the
    // default plan stands: one thread, 256 KiB chunks. ReadPlanner itself does so below 5 MiB.
    const std::uint64_t rest = m_length - std::min(m_from, m_length);
    if (m_planner.SoloLength(rest) < rest)
        m_plan = m_planner.PlanRest(m_length, m_first, m_second);
    m_slots.resize(2 * m_plan.threads);
    ChunkBuffers buffers(m_plan.chunkSize);
    WorkOnThreads(m_plan.threads, m_plan.chunkSize, buffers,
                  [this](ChunkBuffers& own, bool calling) { Work(own, calling); });
    if (m_stopAsked)
        throw CCancelledRead();
    if (m_failure)
        std::rethrow_exception(m_failure);
    Beyond(buffers);
    // Only after Beyond, whose scans still go to the joiner; the totals are taken last.
    m_joiner.Finish();
    m_summary.differing = m_joiner.Differing();
    m_summary.ranges = m_joiner.Ranges();
    return m_summary;
}

void PositionedScan::Work(ChunkBuffers& buffers, bool calling)
{
    const std::size_t chunk = m_plan.chunkSize;
    for (;;) {
        const std::uint64_t index = m_taken.fetch_add(1);
        const std::uint64_t offset = m_from + index * chunk;
        Slot* slot = nullptr;
        {
            std::unique_lock lock(m_lock);
            // Chunks in flight stay within one ring length, so no two share a slot. With 8 slots,
            // index 9 waits until two chunks are delivered, then uses slot 1, which chunk 1 has
            // left.
            m_room.wait(lock, [&] { return m_over || index < m_delivered + m_slots.size(); });
            if (m_over || offset >= m_end)
                return;
            if (StopAsked()) {
                // This index will never be delivered, so threads waiting for room behind it must
                // be woken to see m_over.
                m_over = true;
                m_room.notify_all();
                return;
            }
            slot = &m_slots[index % m_slots.size()];
        }
        ScanChunk(offset, static_cast<std::size_t>(std::min<std::uint64_t>(chunk, m_end - offset)),
                  buffers, *slot);
        {
            const std::lock_guard lock(m_lock);
            slot->done = true;
            Deliver();
        }
        if (calling)
            Report();
    }
}

void PositionedScan::ScanChunk(std::uint64_t offset, std::size_t size, ChunkBuffers& buffers,
                               Slot& slot) const
{
    // A slot is reused, and still holds what an earlier chunk left.
    slot.failure = nullptr;
    slot.endedAt = kNowhere;
    std::size_t both = 0;
    try {
        const std::size_t got1 = m_first.ReadAt(offset, buffers.First(), size);
        both = std::min(got1, m_second.ReadAt(offset, buffers.Second(), size));
    } catch (...) {
        slot.failure = std::current_exception();
        return;
    }
    slot.scan.Scan(buffers.First(), buffers.Second(), both, offset);
    // A short read is taken as the end of that file: scanning from 0 in 256 KiB chunks, a file
    // that ends at 300 KiB gives 44 KiB in the second chunk, and endedAt is 300 KiB.
    if (both < size)
        slot.endedAt = offset + both;
}

void PositionedScan::Deliver()
{
    // Stops at the first slot not done: chunks scanned out of turn wait, and whichever thread
    // fills the gap delivers them too.
    while (!m_over) {
        Slot& slot = m_slots[m_delivered % m_slots.size()];
        if (!slot.done)
            break;
        slot.done = false;
        if (slot.failure) {
            m_failure = slot.failure;
            m_over = true;
            break;
        }
        m_joiner.Add(slot.scan);
        m_scanned.fetch_add(slot.scan.Length(), std::memory_order_relaxed);
        ++m_delivered;
        // The bytes before the end are joined already; later chunks are dropped, and Beyond reads
        // again from here.
        if (slot.endedAt != kNowhere) {
            m_end = slot.endedAt;
            m_over = true;
        }
    }
    m_room.notify_all();
}

void PositionedScan::Beyond(ChunkBuffers& buffers)
{
    std::uint64_t at = m_end;
    const std::size_t size = buffers.Size();
    RangeScan scan;
    std::size_t got1 = 0;
    std::size_t got2 = 0;
    for (;;) {
        if (StopAsked())
            throw CCancelledRead();
        got1 = m_first.ReadAt(at, buffers.First(), size);
        got2 = m_second.ReadAt(at, buffers.Second(), size);
        const std::size_t both = std::min(got1, got2);
        scan.Scan(buffers.First(), buffers.Second(), both, at);
        m_joiner.Add(scan);
        at += both;
        if (both < size)
            break;
    }
    m_summary.compared = at;
    // The longer file, to its end.
    const CFile& longer = got1 > got2 ? m_first : m_second;
    // The shared bytes are in `at` already, so only the excess is added: from 1000, reads of 500
    // and 200 make `at` 1200 and `end` 1500.
    std::uint64_t end = at + (got1 > got2 ? got1 : got2) - std::min(got1, got2);
    // The 1 only opens the loop: `got` is read anew before it is added. Equal reads here mean both
    // files ended together.
    for (std::size_t got = got1 == got2 ? 0 : 1; got != 0; end += got) {
        if (StopAsked())
            throw CCancelledRead();
        got = longer.ReadAt(end, buffers.First(), size);
    }
    m_summary.length1 = got1 > got2 ? end : at;
    m_summary.length2 = got2 > got1 ? end : at;
}

bool PositionedScan::StopAsked()
{
    if (m_stopAsked.load(std::memory_order_relaxed))
        return true;
    if (!m_progress.StopAsked())
        return false;
    m_stopAsked.store(true, std::memory_order_relaxed);
    return true;
}

} // namespace

DifferenceSummary ScanByPositionedReads(const CFile& first, const CFile& second, std::uint64_t from,
                                        std::uint64_t length, const ReadPlanner& planner,
                                        const ProgressReport& progress, DifferenceSink& sink)
{
    PositionedScan scan(first, second, from, length, planner, progress, sink);
    return scan.Run();
}
