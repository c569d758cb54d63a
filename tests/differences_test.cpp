// Every difference of two files: the ranges and counts a scan finds, held
// against a plain byte-by-byte reference on a table of pairs, read on several
// plans and through a pipe; and what ends a scan early.

#include "compare/differences.h"
#include "compare/filecomparison.h"
#include "compare/observer.h"
#include "platform/cancel.h"
#include "tests/support/fedpipe.h"
#include "tests/support/filefaults.h"
#include "tests/support/scopedreadplan.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The bytes depend only on the seed, so each run compares the same data, and a longer pattern
// begins with the bytes of a shorter one. Another seed gives unrelated data, as the case
// NothingAlike uses.
std::string Pattern(std::size_t size, unsigned seed = 7)
{
    std::string data(size, '\0');
    std::mt19937 rng(seed);
    for (char& c : data)
        c = static_cast<char>(rng());
    return data;
}

// XOR with a non-zero mask changes a byte whatever its value, so each listed offset is a
// difference. Offsets must lie inside the data, and one listed twice would be changed back.
std::string Flipped(std::string data, std::initializer_list<std::size_t> at)
{
    for (const std::size_t i : at)
        data[i] = static_cast<char>(data[i] ^ 0x5A);
    return data;
}

// A range as the test compares it: where it starts and ends, and the bytes
// it shows of each file.
struct Range
{
    std::uint64_t start;
    // Inclusive: the offset of the last differing byte, so a range of one byte has end equal to
    // start.
    std::uint64_t end;
    // Taken from start onwards and not cut at end, so equal bytes after a short range show here
    // too.
    std::string first;
    std::string second;

    bool operator==(const Range&) const = default;
};

void PrintTo(const Range& range, std::ostream* out)
{
    *out << "[" << range.start << ", " << range.end << "] shows " << range.first.size();
}

// The reference: byte by byte, the gap rule as it reads.
struct Reference
{
    std::vector<Range> ranges;
    std::uint64_t differing = 0;
    std::uint64_t compared = 0;
};

// Only the length both files have is scanned; bytes past the shorter end count neither as
// differing nor as a range.
Reference ReferenceScan(const std::string& a, const std::string& b)
{
    Reference found;
    found.compared = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < found.compared; ++i) {
        if (a[i] == b[i])
            continue;
        ++found.differing;
        // The subtraction counts the equal bytes between the last range and i; it can't wrap,
        // because i is already past that end. Differences at 100 and 117 have 16 equal bytes
        // between them, those at 100 and 118 have 17.
        if (!found.ranges.empty() && i - found.ranges.back().end - 1 <= kRangeGap) {
            found.ranges.back().end = i;
            continue;
        }
        // Cut at the shorter file's end: with 4094 bytes in common and a difference at 4090, at
        // most 4 bytes are shown.
        const std::size_t shown = std::min<std::size_t>(kRangeBytes, found.compared - i);
        // The shown bytes are fixed when the range opens; joining later differences moves only its
        // end.
        found.ranges.push_back({i, i, a.substr(i, shown), b.substr(i, shown)});
    }
    return found;
}

class Collected : public DifferenceSink
{
public:
    void OnRange(const DifferenceRange& range) override
    {
        // The bytes are copied into strings, so what is collected doesn't depend on the range
        // after the call returns.
        ranges.push_back({range.start, range.end,
                          std::string(reinterpret_cast<const char*>(range.first), range.shown),
                          std::string(reinterpret_cast<const char*>(range.second), range.shown)});
    }
    std::vector<Range> ranges;
};

struct Scanned
{
    ComparisonVerdict verdict;
    DifferenceSummary summary;
    std::vector<Range> ranges;
};

// The constructor reaches the verdict first, without the observer; only the scan that follows
// hears it. A stop from the observer therefore tests the scan and not the comparison before it.
Scanned ScanAll(const std::string& a, const std::string& b, CompareObserver* observer = nullptr)
{
    CFileComparison comparison(a.c_str(), b.c_str(), true);
    Collected sink;
    Scanned scanned;
    scanned.verdict = comparison.FindAllDifferences(sink, scanned.summary, observer);
    scanned.ranges = std::move(sink.ranges);
    return scanned;
}

// The cases put differences around multiples of 4096, which are chunk edges here. The solo length
// of 20000 is no multiple of 8192, so that start ends inside a chunk.
const TestPlan kPlans[] = {
    {.threads = 4, .chunkSize = 4096, .soloLength = 0},
    {.threads = 3, .chunkSize = 8192, .soloLength = 20000},
    {.threads = 1, .chunkSize = 4096, .soloLength = 0},
};

struct PairCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string first;
    std::string second;
};

// Keeps a failure's output to the case's name; without it the test library would dump the object's
// raw bytes.
void PrintTo(const PairCase& pair, std::ostream* out)
{
    *out << pair.name;
}

class EveryDifference : public testing::TestWithParam<PairCase>
{
};

// Changes offsets 0, every, 2 * every and so on, leaving every - 1 equal bytes between them. A
// step of 0 would never end on data that isn't empty.
std::string Alternating(const std::string& data, std::size_t every)
{
    std::string changed = data;
    for (std::size_t i = 0; i < changed.size(); i += every)
        changed[i] = static_cast<char>(changed[i] ^ 1);
    return changed;
}

// 70000 is 17 chunks of 4096 and 368 bytes more, so the last chunk is a short one.
const std::string kData = Pattern(70000);

TEST_P(EveryDifference, AsAByteByByteScanFindsThem)
{
    const PairCase& pair = GetParam();
    const Reference expected = ReferenceScan(pair.first, pair.second);
    TempDir dir;
    const std::string a = dir.Write("a", pair.first);
    const std::string b = dir.Write("b", pair.second);
    const auto check = [&](const Scanned& scanned, const std::string& how) {
        // Each pair in the table differs in a byte or in length, so one expected verdict serves
        // them all.
        EXPECT_EQ(scanned.verdict.code, kFilesDifferent) << how;
        EXPECT_EQ(scanned.ranges, expected.ranges) << how;
        EXPECT_EQ(scanned.summary.ranges, expected.ranges.size()) << how;
        EXPECT_EQ(scanned.summary.differing, expected.differing) << how;
        EXPECT_EQ(scanned.summary.compared, expected.compared) << how;
        EXPECT_EQ(scanned.summary.length1, pair.first.size()) << how;
        EXPECT_EQ(scanned.summary.length2, pair.second.size()) << how;
    };
    check(ScanAll(a, b), "as the machine plans");
    for (const TestPlan& plan : kPlans) {
        // Must be made before the scan and outlive it, since the plan applies while this object
        // lives.
        const ScopedReadPlan scoped(plan);
        check(ScanAll(a, b), std::to_string(plan.threads) + " threads");
    }
    {
        // The first chunks come in last: the ranges still go out in order.
        const ScopedReadPlan scoped(kPlans[0]);
        FileFaults faults;
        faults.DelayReads(0, 3 * kPlans[0].chunkSize, 20);
        check(ScanAll(a, b), "the start slow");
    }
    {
        // Through a pipe: read as a stream, from where the verdict left it.
        FedPipe pipe(dir, pair.second);
        // The same check holds for length2, so the pipe has to be read to its end to learn its
        // length.
        check(ScanAll(a, pipe.Name()), "file 2 through a pipe");
    }
}

// Pairs of cases bracket a rule: 4090 and 4107 are joined across the edge at 4096, while 4090 and
// 4108 stay apart. EveryByte gives one range from 0 to 69999; OnlyTheLengthDiffers and
// EmptyAgainstNonEmpty give none, though their files differ.
INSTANTIATE_TEST_SUITE_P(
    Scan, EveryDifference,
    testing::Values(PairCase{"OneByte", kData, Flipped(kData, {1000})},
                    PairCase{"TheFirstAndTheLastByte", kData, Flipped(kData, {0, 69999})},
                    PairCase{"AdjacentAcrossAChunkEdge", kData,
                             Flipped(kData, {4095, 4096, 8191, 8192})},
                    PairCase{"JoinedByTheGap", kData, Flipped(kData, {100, 117, 4090, 4107})},
                    PairCase{"OneEqualByteTooMany", kData, Flipped(kData, {100, 118, 4090, 4108})},
                    PairCase{"StartingJustBeforeAnEdge", kData, Flipped(kData, {4093, 12285})},
                    PairCase{"FileTwoEndsEarly", kData, Flipped(kData, {100}).substr(0, 50000)},
                    PairCase{"FileOneEndsEarly", kData.substr(0, 4094), Flipped(kData, {4090})},
                    PairCase{"OnlyTheLengthDiffers", kData, kData + "more"},
                    PairCase{"EveryByte", kData, Alternating(kData, 1)},
                    PairCase{"EveryEighteenthByte", kData, Alternating(kData, 18)},
                    PairCase{"NothingAlike", kData, Pattern(70000, 8)},
                    PairCase{"EmptyAgainstNonEmpty", "", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scan, IdenticalFilesHaveNoRangeAndKeepTheirVerdict)
{
    TempDir dir;
    const std::string a = dir.Write("a", kData);
    const std::string b = dir.Write("b", kData);
    const Scanned scanned = ScanAll(a, b);
    EXPECT_EQ(scanned.verdict.code, kFilesIdentical);
    EXPECT_TRUE(scanned.ranges.empty());
    EXPECT_EQ(scanned.summary.ranges, 0u);
}

// A file that changed since the comparison read it gets no list: the
// changed file's failure, whichever of the two it is.
TEST(Scan, AFileChangedSinceTheVerdictGetsNone)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps writers out until the files close";
#endif
    TempDir dir;
    const std::string a = dir.Write("a", kData);
    const std::string b = dir.Write("b", Flipped(kData, {10}));
    for (const std::string& changed : {a, b}) {
        CFileComparison comparison(a.c_str(), b.c_str(), true);
        // The verdict has to stand before the file is touched, or the change would be part of what
        // was compared.
        ASSERT_EQ(comparison.Verdict().code, kFilesDifferent);
        const auto mtime = std::filesystem::last_write_time(changed);
        {
            // Opened for update, so the first byte is overwritten in place and the length stays
            // the same.
            std::FILE* file = std::fopen(changed.c_str(), "r+b");
            ASSERT_NE(file, nullptr);
            std::fputc('!', file);
            std::fclose(file);
        }
        // Set by hand, because a write this soon could leave the time unchanged on a file system
        // with coarse times.
        std::filesystem::last_write_time(changed, mtime + std::chrono::seconds(2));
        Collected sink;
        DifferenceSummary summary;
        const ComparisonVerdict scanned = comparison.FindAllDifferences(sink, summary);
        EXPECT_EQ(scanned.code, 11) << changed;
        EXPECT_TRUE(scanned.failure);
        EXPECT_EQ(scanned.message, "A sharing violation occurred while accessing " + changed + ".");
        // The files still differ at offset 10, yet not even that range may go out.
        EXPECT_TRUE(sink.ranges.empty());
        // The comparison's own verdict stands.
        EXPECT_EQ(comparison.Verdict().code, kFilesDifferent);
        // Puts the original contents back, so the second round changes only the other file.
        dir.Write(changed == a ? "a" : "b", changed == a ? kData : Flipped(kData, {10}));
    }
}

// A read that fails part-way ends the scan with the failure: what came
// before it went out, in order.
TEST(Scan, AReadErrorEndsItAfterTheRangesBefore)
{
    TempDir dir;
    const std::string data = Pattern(200000);
    const std::string a = dir.Write("a", data);
    const std::string b = dir.Write("b", Flipped(data, {1000, 50000, 150000, 190000}));
    const std::string full = std::filesystem::path(b).make_preferred().string();
    for (const TestPlan& plan : kPlans) {
        const ScopedReadPlan scoped(plan);
        CFileComparison comparison(a.c_str(), b.c_str(), true);
        ASSERT_EQ(comparison.Verdict().code, kFilesDifferent);
        // Set up after the verdict, so the failure strikes the scan alone.
        FileFaults faults;
        faults.FailReadsAt(b, 120000, kHostErrors.hardIO);
        // Holds back the chunks with the first difference, so that on several threads the failure
        // at 120000 can come in before the range at 1000, which must still go out.
        faults.DelayReads(0, 16384, 20);
        Collected sink;
        DifferenceSummary summary;
        const ComparisonVerdict scanned = comparison.FindAllDifferences(sink, summary);
        EXPECT_EQ(scanned.code, 1);
        EXPECT_TRUE(scanned.failure);
        EXPECT_EQ(scanned.message, "Error " + std::to_string(kHostErrors.hardIO) +
                                       " occurred performing file comparison:\n"
                                       "A hardware I/O error was reported while accessing " +
                                       full + ".");
        // Of the four differences, 1000 and 50000 lie before the failure; 150000 and 190000 lie
        // after it and must not appear, even if their chunks were read. Fatal, as the next lines
        // index the list.
        ASSERT_EQ(sink.ranges.size(), 2u) << plan.threads;
        EXPECT_EQ(sink.ranges[0].start, 1000u);
        EXPECT_EQ(sink.ranges[1].start, 50000u);
    }
}

class StoppingObserver : public CompareObserver
{
public:
    void OnProgress(std::uint64_t, std::uint64_t) override
    {
        // The first call passes, so the scan is under way when it is stopped.
        if (++calls == 2)
            token.Cancel();
    }
    // Points into the observer, which must therefore outlive the scan.
    const CCancelToken* CancelToken() const override { return &token; }

    int calls = 0;
    CCancelToken token;
};

TEST(Scan, AStopEndsItWithNoVerdict)
{
    TempDir dir;
    const std::string data = Pattern(3 << 20);
    const std::string a = dir.Write("a", data);
    const std::string b = dir.Write("b", Alternating(data, 100));
    for (const TestPlan& plan : kPlans) {
        const ScopedReadPlan scoped(plan);
        // A new one for each plan, as the count and the cancelled token would carry over.
        StoppingObserver observer;
        const Scanned scanned = ScanAll(a, b, &observer);
        EXPECT_EQ(scanned.verdict.code, kCompareCancelled) << plan.threads;
        EXPECT_FALSE(scanned.verdict.failure);
        // The data is 3,145,728 bytes with a change at every hundredth, 31,458 in all; fewer than
        // 31,457 ranges shows that the stop cut the list short.
        EXPECT_LT(scanned.ranges.size(), data.size() / 100);
    }
}

} // namespace
