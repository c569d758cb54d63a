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

} // namespace

ReadPlan PlanReads(std::uint64_t length, const CFile& first, const CFile& second)
{
    ReadPlan plan;
    plan.soloLength = length;
    if (length <= kSoloLength)
        return plan;
    if (first.SharesSeekingDiskWith(second))
        plan.readAheadRun = kReadAheadRun;
    const std::uint64_t shares = (length - kSoloLength) / kLeastShare;
    const auto threads = static_cast<unsigned>(
        std::min<std::uint64_t>({UsableProcessors(), kMostThreads, shares}));
    if (threads < 2)
        return plan;
    plan.threads = threads;
    plan.chunkSize = std::clamp(std::bit_floor(kBufferBudget / (2 * threads)), kSmallestChunk,
                                kLargestChunk);
    plan.soloLength = kSoloLength;
    return plan;
}

ReadPlanner& CurrentReadPlanner()
{
    static ReadPlanner planner = PlanReads;
    return planner;
}
