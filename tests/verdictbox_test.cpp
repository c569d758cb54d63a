// How a comparison's verdict is shown: which flags show what, with which
// icon, and when the box tells how long the comparison took. Then
// CompareFiles, a comparison of real files and the showing of its verdict:
// what it shows, and that it shows it while both files are still open.

#include "compare/filecomparison.h"
#include "compare/observer.h"
#include "platform/cancel.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "tests/support/filefaults.h"
#include "tests/support/recorder.h"
#include "tests/support/tempdir.h"
#include "tests/support/writeprobe.h"
#include "ui/verdictbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#ifndef _WIN32
#include "tests/support/linux/openfiles.h"
#endif

namespace {

// A clock that tells `now` for a test's scope: a time line only where a
// verdict's start lies before it.
class FixedClock
{
public:
    explicit FixedClock(std::int64_t now)
    {
        s_now = now;
        SetClockForTesting([] { return s_now; });
    }
    ~FixedClock() { SetClockForTesting(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    static inline std::int64_t s_now = 0;
};

enum Shown
{
    Nothing,
    Information,
    Warning,
    Error
};

unsigned IconOf(Shown shown)
{
    switch (shown) {
    case Information:
        return MB_ICONINFORMATION;
    case Warning:
        return MB_ICONWARNING;
    case Error:
        return MB_ICONERROR;
    default:
        return 0;
    }
}

ComparisonVerdict Made(int code, bool failure, std::string message, std::string details = {})
{
    ComparisonVerdict verdict;
    verdict.code = code;
    verdict.failure = failure;
    verdict.message = std::move(message);
    verdict.details = std::move(details);
    return verdict;
}

// Verdicts as a comparison gives them, none timed.
const ComparisonVerdict kIdentical = Made(kFilesIdentical, false, "Files are identical.");
const ComparisonVerdict kDifferent =
    Made(kFilesDifferent, false, "Files are different.",
         "The files first differ at byte 3 (offset 0x2).\n\nFile 1: 5 bytes\nFile 2: 5 bytes");
const ComparisonVerdict kNotFound = Made(kFileNotFound, true, "File not found:\n/data/name",
                                         "This path is longer than the system allows.");
const ComparisonVerdict kReadFailed =
    Made(kCompareFailed, true,
         "Error 5 occurred performing file comparison:\nAccess to /data/a was denied.");
// A stopped comparison's, and one that holds more all the same: neither is
// shown, whatever else it says.
const ComparisonVerdict kStopped = Made(kCompareCancelled, false, "");
const ComparisonVerdict kStoppedWithAText =
    Made(kCompareCancelled, true, "Files are different.", "details");

struct Flags
{
    bool showResult, showErrors;
};

void PrintTo(const Flags& flags, std::ostream* out)
{
    *out << "showResult " << flags.showResult << ", showErrors " << flags.showErrors;
}

// What each pair of flags shows of an identical verdict, a different one and
// a failure.
const struct
{
    Flags flags;
    Shown identical, different, failure;
} kShownByFlags[] = {
    {{false, false}, Nothing, Nothing, Nothing},
    {{false, true}, Nothing, Nothing, Error},
    {{true, true}, Information, Warning, Error},
    {{true, false}, Information, Warning, Warning},
};

// A verdict is shown as its flags ask: a result (identical or different) when
// showResult is set, a failure as an error when showErrors is, or as a
// warning when only showResult is. The box carries the verdict's message and
// details as they are; a stopped comparison shows nothing.
TEST(VerdictBox, FlagsDecideWhatIsShown)
{
    for (const auto& row : kShownByFlags) {
        SCOPED_TRACE(testing::PrintToString(row.flags));
        const struct
        {
            const char* what;
            const ComparisonVerdict& verdict;
            Shown shown;
        } outcomes[] = {
            {"identical", kIdentical, row.identical},
            {"different", kDifferent, row.different},
            {"not found", kNotFound, row.failure},
            {"a read failed", kReadFailed, row.failure},
            {"stopped", kStopped, Nothing},
            {"stopped, with a text", kStoppedWithAText, Nothing},
        };
        for (const auto& outcome : outcomes) {
            RecordingPresenter boxes;
            ShowVerdict(outcome.verdict, row.flags.showResult, row.flags.showErrors);
            if (outcome.shown == Nothing) {
                EXPECT_TRUE(boxes.boxes.empty()) << outcome.what;
                continue;
            }
            ASSERT_EQ(boxes.boxes.size(), 1u) << outcome.what;
            EXPECT_EQ(boxes.boxes[0].type, IconOf(outcome.shown)) << outcome.what;
            EXPECT_EQ(boxes.boxes[0].text, outcome.verdict.message);
            EXPECT_EQ(boxes.boxes[0].details, outcome.verdict.details) << outcome.what;
        }
    }
}

ComparisonVerdict StartedAt(ComparisonVerdict verdict, std::int64_t startTime)
{
    verdict.startTime = startTime;
    return verdict;
}

// A shown result tells how long the comparison took once the clock's second
// has moved on since its reads began: never for one whose reads never began
// (or whose file changed), nor in an error's box. A failure shown as a
// warning is timed like a result.
TEST(VerdictBox, TimeLineOnlyWhenTheSecondMovedOn)
{
    const std::int64_t start = 1700000000;
    const struct
    {
        const char* what;
        ComparisonVerdict verdict;
        Flags flags;
        std::int64_t now;
        std::string tail;
    } cases[] = {
        {"within the second", StartedAt(kIdentical, start), {true, true}, start, ""},
        {"a second on",
         StartedAt(kIdentical, start),
         {true, true},
         start + 1,
         "\nThe comparison took 1 seconds."},
        {"different, a while on",
         StartedAt(kDifferent, start),
         {true, false},
         start + 125,
         "\nThe comparison took 125 seconds."},
        {"the clock set back", StartedAt(kIdentical, start), {true, true}, start - 10, ""},
        {"no reads began", kIdentical, {true, true}, start + 5, ""},
        {"an error", StartedAt(kReadFailed, start), {true, true}, start + 5, ""},
        {"an error alone", StartedAt(kReadFailed, start), {false, true}, start + 5, ""},
        {"a failure as a warning",
         StartedAt(kReadFailed, start),
         {true, false},
         start + 5,
         "\nThe comparison took 5 seconds."},
        {"a failure before the reads, as a warning", kNotFound, {true, false}, start + 5, ""},
    };
    for (const auto& c : cases) {
        const FixedClock clock(c.now);
        RecordingPresenter boxes;
        ShowVerdict(c.verdict, c.flags.showResult, c.flags.showErrors);
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes.boxes[0].text, c.verdict.message + c.tail) << c.what;
        EXPECT_EQ(boxes.boxes[0].details, c.verdict.details) << c.what;
    }
}

// --- CompareFiles: a comparison of real files, shown ---

// A clock that stands still for a test's scope: no time line, however slow
// the machine.
struct StillClock : FixedClock
{
    StillClock() : FixedClock(1000) {}
};

TEST(CompareFiles, ShowsTheComparisonsVerdictAsTheFlagsAsk)
{
    const StillClock clock;
    TempDir dir;
    const std::string a = dir.Write("a", "one"), same = dir.Write("same", "one");
    const std::string other = dir.Write("other", "two"), gone = dir / "gone";
    for (const auto& row : kShownByFlags) {
        SCOPED_TRACE(testing::PrintToString(row.flags));
        const struct
        {
            const std::string& second;
            Shown shown;
            int code;
            std::string text;
            std::string details;
        } outcomes[] = {
            {same, row.identical, 0, "Files are identical.", ""},
            // A shown result has the details of where the files part.
            {other, row.different, 1000, "Files are different.",
             "The files first differ at byte 1 (offset 0x0).\n\nFile 1: 3 bytes\nFile 2: 3 bytes"},
            {gone, row.failure, 2, "File not found:\n" + gone, ""},
        };
        for (const auto& outcome : outcomes) {
            RecordingPresenter boxes;
            EXPECT_EQ(CompareFiles(a.c_str(), outcome.second.c_str(), row.flags.showResult,
                                   row.flags.showErrors),
                      outcome.code);
            if (outcome.shown == Nothing) {
                EXPECT_TRUE(boxes.boxes.empty()) << outcome.text;
                continue;
            }
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].type, IconOf(outcome.shown));
            EXPECT_EQ(boxes.boxes[0].text, outcome.text);
            EXPECT_EQ(boxes.boxes[0].details, outcome.details);
        }
    }
}

const std::int64_t* g_ticks = nullptr;
std::int64_t NextTick()
{
    return *g_ticks++;
}

// The time runs from the start of the reads to the showing of the box.
TEST(CompareFiles, TimeLineOnlyWhenTheSecondMovedOn)
{
    TempDir dir;
    const std::string a = dir.Write("a", "one"), b = dir.Write("b", "one");
    struct
    {
        std::int64_t start, end;
        std::string tail;
    } cases[] = {
        {1700000000, 1700000000, ""},
        {1700000000, 1700000001, "\nThe comparison took 1 seconds."},
        {1700000000, 1700000125, "\nThe comparison took 125 seconds."},
        {1700000000, 1699999990, ""}, // the clock was set back
    };
    for (const auto& c : cases) {
        const std::int64_t ticks[] = {c.start, c.end};
        g_ticks = ticks;
        SetClockForTesting(NextTick);
        RecordingPresenter boxes;
        EXPECT_EQ(CompareFiles(a.c_str(), b.c_str(), true, true), 0);
        SetClockForTesting(nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Files are identical." + c.tail);
    }
}

TEST(CompareFiles, FailureBeforeTheOpensHasNoTimeLine)
{
    TempDir dir;
    const std::string a = dir.Write("a", "one");
    const std::string gone = dir / "gone";
    const std::int64_t ticks[] = {1, 100, 200};
    g_ticks = ticks;
    SetClockForTesting(NextTick);
    RecordingPresenter boxes;
    EXPECT_EQ(CompareFiles(a.c_str(), gone.c_str(), true, false), 2);
    SetClockForTesting(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "File not found:\n" + gone);
    EXPECT_EQ(boxes.boxes[0].type, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(g_ticks, ticks);
}

#ifdef _WIN32
constexpr bool kWritersLetIn = false;
#else
constexpr bool kWritersLetIn = true;
#endif

// The box is up while both files are still open: on Windows, whose sharing
// mode lasts until they close, writers are refused until the user closes
// it; on Linux the reads' lease is already let go, and writers go on. Once
// the box is closed, both files are let go.
TEST(CompareFiles, ShowsTheVerdictWhileBothFilesAreOpen)
{
    TempDir dir;
    const std::string a = dir.Write("a", "same");
    const std::string b = dir.Write("b", "same");
    const std::string c = dir.Write("c", "other");
    struct
    {
        const char* what;
        std::string other;
        bool readFails;
        unsigned icon;
    } cases[] = {
        {"identical", b, false, MB_ICONINFORMATION},
        {"different", c, false, MB_ICONWARNING},
        {"a read failed", b, true, MB_ICONERROR},
    };
    for (const auto& each : cases) {
        std::optional<FileFaults> faults;
        if (each.readFails)
            faults.emplace().FailReadsAfter(0, kHostErrors.hardIO);
        RecordingPresenter boxes;
        bool heldOff = false;
        bool letIn = false;
        bool open = true;
        boxes.onShow = [&](const MessageBoxRequest&) {
            heldOff = !WriterGetsIn(a) && !WriterGetsIn(each.other);
            letIn = WriterGetsIn(a) && WriterGetsIn(each.other);
#ifndef _WIN32
            open = HeldOpenHere(a) && HeldOpenHere(each.other);
#endif
        };
        CompareFiles(a.c_str(), each.other.c_str(), true, true);
        ASSERT_EQ(boxes.boxes.size(), 1u) << each.what;
        EXPECT_EQ(boxes.boxes[0].type, each.icon) << each.what;
        EXPECT_EQ(letIn, kWritersLetIn) << each.what;
        EXPECT_EQ(heldOff, !kWritersLetIn) << each.what;
        EXPECT_TRUE(open) << each.what;
        EXPECT_TRUE(WriterGetsIn(a)) << each.what;
        EXPECT_TRUE(WriterGetsIn(each.other)) << each.what;
#ifndef _WIN32
        EXPECT_FALSE(HeldOpenHere(a)) << each.what;
        EXPECT_FALSE(HeldOpenHere(each.other)) << each.what;
#endif
    }
}

// Stops the comparison it follows at its first progress.
class StopAtOnce : public CompareObserver
{
public:
    void OnProgress(std::uint64_t, std::uint64_t) override { token.Cancel(); }
    const CCancelToken* CancelToken() const override { return &token; }
    CCancelToken token;
};

// A stopped comparison shows nothing, whatever the flags ask.
TEST(CompareFiles, ShowsNothingAfterAStop)
{
    TempDir dir;
    const std::string data(4 * 1024 * 1024, 'd');
    const std::string a = dir.Write("a", data);
    const std::string b = dir.Write("b", data);
    for (const Flags flags : {Flags{true, true}, Flags{true, false}, Flags{false, true}}) {
        StopAtOnce observer;
        RecordingPresenter boxes;
        EXPECT_EQ(CompareFiles(a.c_str(), b.c_str(), flags.showResult, flags.showErrors, &observer),
                  kCompareCancelled)
            << testing::PrintToString(flags);
        EXPECT_TRUE(boxes.boxes.empty()) << testing::PrintToString(flags);
    }
}

} // namespace
