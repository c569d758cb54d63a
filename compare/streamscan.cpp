/*
 * Scans two streams on the calling thread, in spans as long as both have buffered, and passes each
 * scan to a joiner before skipping the bytes. When either stream ends, the totals are taken and
 * the other is drained only to learn its length.
 */
#include "compare/streamscan.h"

#include "platform/cancel.h"
#include "platform/file.h"

#include <algorithm>

DifferenceSummary ScanAsStreams(CFile& first, CFile& second, std::uint64_t from,
                                const ProgressReport& progress, DifferenceSink& sink)
{
    RangeJoiner joiner(sink);
    RangeScan scan;
    std::uint64_t at = from;
    const auto stop = [&] {
        if (progress.StopAsked())
            throw CCancelledRead();
    };
    for (;;) {
        stop();
        const std::size_t ready1 = first.Ready();
        // Asked even when file 1 has ended, so that Buffered below can tell which file goes on.
        const std::size_t ready2 = second.Ready();
        if (ready1 == 0 || ready2 == 0)
            break;
        const std::size_t span = std::min(ready1, ready2);
        scan.Scan(first.BufferedData(), second.BufferedData(), span, at);
        joiner.Add(scan);
        first.Skip(span);
        second.Skip(span);
        at += span;
        progress.Report(at, at);
    }
    joiner.Finish();
    DifferenceSummary summary;
    summary.differing = joiner.Differing();
    summary.ranges = joiner.Ranges();
    summary.compared = at;
    summary.length1 = summary.length2 = at;
    // The longer one, to its end.
    CFile& longer = first.Buffered() != 0 ? first : second;
    // Chosen before any Skip changes what is buffered. If file 1 ends at 1000 while file 2 has 300
    // bytes ready, length2 becomes 1300 and grows with each further read.
    std::uint64_t& length = first.Buffered() != 0 ? summary.length1 : summary.length2;
    for (std::size_t ready = longer.Buffered(); ready != 0; ready = longer.Ready()) {
        stop();
        length += ready;
        longer.Skip(ready);
    }
    return summary;
}
