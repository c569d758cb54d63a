#include "compare/streamcomparison.h"

#include "platform/file.h"

#include <algorithm>

namespace {

constexpr std::size_t kBlockSize = 2048;

} // namespace

// Block by block to the first unequal count or byte. Where both files hold a
// span of whole blocks in their read-ahead, the span is compared at once, and
// only a span that differs is looked into; the outcome is that of comparing
// every block in turn.
Parting CompareAsStreams(CFile& first, CFile& second, const ProgressReport& progress)
{
    std::uint64_t done = 0;
    unsigned char block1[kBlockSize];
    unsigned char block2[kBlockSize];
    for (;;) {
        const std::size_t span =
            std::min(first.Buffered(), second.Buffered()) / kBlockSize * kBlockSize;
        if (span != 0) {
            const unsigned char* bytes1 = first.BufferedData();
            const unsigned char* bytes2 = second.BufferedData();
            const std::size_t at = FirstDifference(bytes1, bytes2, span);
            if (at < span)
                return {true, done + at, 0};
            first.Skip(span);
            second.Skip(span);
            done += span;
        } else {
            // One block at a time, where it stands if it can, else copied.
            std::size_t count1 = 0;
            std::size_t count2 = 0;
            const unsigned char* bytes1 = first.ReadView(block1, kBlockSize, count1);
            const unsigned char* bytes2 = second.ReadView(block2, kBlockSize, count2);
            const std::size_t common = std::min(count1, count2);
            const std::size_t at = FirstDifference(bytes1, bytes2, common);
            if (at < common)
                return {true, done + at, 0};
            if (count1 != count2)
                return {true, done + common, count1 < count2 ? 1 : 2};
            if (count1 == 0)
                return {};
            done += count1;
        }
        // After each span of the read-ahead, or each block where the data
        // trickles in: a slow source shows its progress too.
        if (progress.StopAsked())
            throw CCancelledRead();
        progress.Report(done, done);
    }
}
