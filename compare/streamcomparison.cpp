#include "compare/streamcomparison.h"

#include "platform/file.h"

#include <algorithm>

// Span by span, each as long as both files have ready, to the first unequal
// byte or the end of either; the outcome is that of comparing block by
// block. Both files stand at their first differing byte afterwards.
Parting CompareAsStreams(CFile& first, CFile& second, const ProgressReport& progress)
{
    std::uint64_t done = 0;
    for (;;) {
        // File 1 is read first, then file 2.
        const std::size_t ready1 = first.Ready();
        const std::size_t ready2 = second.Ready();
        if (ready1 == 0 || ready2 == 0) {
            if (ready1 == ready2)
                return {false, done, 0};
            return {true, done, ready1 == 0 ? 1 : 2};
        }
        const std::size_t span = std::min(ready1, ready2);
        const std::size_t at = FirstDifference(first.BufferedData(), second.BufferedData(), span);
        first.Skip(at);
        second.Skip(at);
        if (at < span)
            return {true, done + at, 0};
        done += span;
        // After each span: a slow source shows its progress too.
        if (progress.StopAsked())
            throw CCancelledRead();
        progress.Report(done, done);
    }
}
