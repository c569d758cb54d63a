#include "compare/readplan.h"

#include "platform/file.h"
#include "platform/process.h"

#include <algorithm>
#include <bit>

namespace {

// The buffers of all threads together, two chunks each, stay within this:
// the program's memory stays small whatever the machine.
constexpr std::size_t kBufferBudget = std::size_t{4} << 20;
constexpr std::size_t kLargestChunk = std::size_t{256} << 10;
constexpr std::size_t kSmallestChunk = std::size_t{64} << 10;
constexpr unsigned kMostThreads = kBufferBudget / (2 * kSmallestChunk);
// The start the calling thread compares alone, and the least each further
// thread is to be given: a thread that compares less than that costs more
// to start than it saves.
constexpr std::uint64_t kSoloLength = std::uint64_t{1} << 20;
constexpr std::uint64_t kLeastShare = std::uint64_t{2} << 20;
// A run read ahead on a disk that seeks: long enough that the seek between
// the two files costs little beside it.
constexpr std::uint64_t kReadAheadRun = std::uint64_t{8} << 20;

// The run in which each file is asked for ahead of its reads, or 0. The
// system reads ahead of sequential reads by itself; on a rotational disk
// whose own read-ahead is short (128 KiB by default), two files read at once
// would move its head every few chunks, and runs keep it on each for long.
// Where the disk reads ahead that far by itself (a virtual disk often does,
// while it calls itself rotational), asking again only costs: measured here,
// 8 MiB runs beside an 8 MiB read-ahead took a tenth to a half longer cold.
std::uint64_t ReadAheadRun(const CFile& first, const CFile& second)
{
    const std::uint64_t ahead = first.SeekingDiskReadAhead(second);
    return ahead != 0 && ahead < kReadAheadRun ? kReadAheadRun : 0;
}

} // namespace

std::uint64_t ReadPlanner::SoloLength(std::uint64_t length) const
{
    return length < kSoloLength + 2 * kLeastShare ? length : kSoloLength;
}

ReadPlan ReadPlanner::PlanRest(std::uint64_t length, const CFile& first, const CFile& second) const
{
    ReadPlan plan;
    plan.readAheadRun = ReadAheadRun(first, second);
    const std::uint64_t shares = (length - std::min(length, kSoloLength)) / kLeastShare;
    const auto threads =
        static_cast<unsigned>(std::min<std::uint64_t>({UsableProcessors(), kMostThreads, shares}));
    if (threads < 2)
        return plan;
    plan.threads = threads;
    plan.chunkSize =
        std::clamp(std::bit_floor(kBufferBudget / (2 * threads)), kSmallestChunk, kLargestChunk);
    return plan;
}

const ReadPlanner*& CurrentReadPlanner()
{
    static const ReadPlanner planner;
    static const ReadPlanner* current = &planner;
    return current;
}
