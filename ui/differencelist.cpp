/*
 * Compares two files and writes each differing range to standard output as a line of text, then
 * the totals. ListDifferences hands one PrintedList to the scan as both sink and observer: ranges
 * arrive at OnRange, gather in a buffer and leave through Flush. When a write fails, Flush cancels
 * the token the scan was given, so the same object carries the trouble back to the scan.
 */
#include "ui/differencelist.h"

#include "compare/filecomparison.h"
#include "compare/observer.h"
#include "platform/cancel.h"
#include "platform/standardoutput.h"
#include "ui/sizetext.h"
#include "ui/verdictbox.h"

#include <cinttypes>
#include <cstdio>

namespace {

std::string Hex(const unsigned char* bytes, std::size_t count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

// Prints each range as it comes, in pieces of a few KiB: one write a line
// would cost more than the scan.
class PrintedList : public DifferenceSink, public CompareObserver
{
public:
    // ListDifferences flushes before it returns, so on that path the buffer is already empty here.
    ~PrintedList() override { Flush(); }

    void OnRange(const DifferenceRange& range) override
    {
        m_pending += RangeLine(range);
        if (m_pending.size() >= kPiece)
            Flush();
    }
    const CCancelToken* CancelToken() const override { return &m_stop; }

    // False once the list could not be written: the scan stops then.
    bool Flush()
    {
        // After one failed write no other is tried, so the output can't go on with a gap in it.
        if (!m_pending.empty() && !m_failed && !PrintToStandardOutput(m_pending)) {
            m_failed = true;
            m_stop.Cancel();
        }
        // Cleared after a failure too, or ranges that still arrive before the scan stops would
        // pile up.
        m_pending.clear();
        return !m_failed;
    }
    bool Failed() const { return m_failed; }

private:
    static constexpr std::size_t kPiece = 16 * 1024;
    std::string m_pending;
    bool m_failed = false;
    CCancelToken m_stop;
};

} // namespace

std::string RangeLine(const DifferenceRange& range)
{
    // Two decimals of up to 20 digits, 0x with up to 16 digits and three spaces make 61 characters
    // at most.
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, "%" PRIu64 " 0x%" PRIX64 " %" PRIu64 " ",
                  range.start + 1, range.start, range.Length());
    return numbers + Hex(range.first, range.shown) + " " + Hex(range.second, range.shown) + "\n";
}

std::string SummaryLines(const DifferenceSummary& summary)
{
    char line[160];
    std::snprintf(line, sizeof line,
                  "differing %" PRIu64 " ranges %" PRIu64 " compared %" PRIu64 " share %s\n",
                  summary.differing, summary.ranges, summary.compared,
                  ShareText(summary.differing, summary.compared).c_str());
    std::string text = line;
    if (summary.length1 != summary.length2) {
        // The lengths are unsigned, so the smaller is taken from the larger; the other way round
        // would wrap.
        const bool first = summary.length1 > summary.length2;
        std::snprintf(line, sizeof line, "longer file%d %" PRIu64 "\n", first ? 1 : 2,
                      first ? summary.length1 - summary.length2
                            : summary.length2 - summary.length1);
        text += line;
    }
    return text;
}

int ListDifferences(const char* file1, const char* file2, bool showErrors)
{
    CFileComparison comparison(file1, file2, false);
    if (comparison.Verdict().failure) {
        ShowVerdict(comparison.Verdict(), false, showErrors);
        return comparison.Verdict().code;
    }
    PrintedList list;
    DifferenceSummary summary;
    const ComparisonVerdict scanned = comparison.FindAllDifferences(list, summary, &list);
    // Comes before the look at `scanned`, since a failed write cancels the scan and is then the
    // real cause. The flush also puts the last ranges ahead of the summary.
    if (!list.Flush() || list.Failed())
        return kCompareFailed;
    if (scanned.failure) {
        ShowVerdict(scanned, false, showErrors);
        return scanned.code;
    }
    if (!PrintToStandardOutput(SummaryLines(summary)))
        return kCompareFailed;
    return comparison.Verdict().code;
}
