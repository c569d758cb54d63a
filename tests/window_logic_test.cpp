// The window logic that needs no window: the names a command line puts into
// the fields, the progress window's words, and the run of one comparison.
// Run on both hosts.

#include "compare/filecomparison.h"
#include "platform/messagebox.h"
#include "tests/support/recorder.h"
#include "tests/support/tempdir.h"
#include "ui/differencesreport.h"
#include "ui/fieldscanner.h"
#include "ui/progressrun.h"
#include "ui/sizetext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

TEST(FieldScanner, SplitsTheLineIntoAtMostTwoNames)
{
    using Names = std::vector<std::string>;
    struct
    {
        const char* line;
        Names names;
    } cases[] = {
        {"", {}},
        {" \t\r\n", {}},
        {"a", {"a"}},
        {"a b c", {"a", "b"}},
        {"\"x y\" \"z w\"", {"x y", "z w"}},
        {"\"a\"b", {"a", "b"}},
        {"a\"b c\"", {"a", "b"}},
        {"\"\" b", {"", "b"}},
        {"a \"\"", {"a", ""}},
        {"\"a b", {"a b"}},
        {"a   \"b\"", {"a", "b"}},
        {"a\tb", {"a\tb"}},
        {"/err a", {"/err", "a"}},
        {"a  \t \r\n", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanFileFields(c.line), c.names) << c.line;
}

TEST(ProgressTexts, AmountsRatesAndTimes)
{
    const std::uint64_t GiB = 1ull << 30;
    struct
    {
        std::string shown;
        const char* expected;
    } cases[] = {
        {ByteSizeText(0), "0 bytes"},
        {ByteSizeText(1023), "1023 bytes"},
        {ByteSizeText(1024), "1.0 KiB"},
        {ByteSizeText(1024 * 1024 - 1), "1.0 MiB"},
        {AmountText(GiB * 12 / 10, static_cast<std::int64_t>(4 * GiB)), "1.2 GiB of 4.0 GiB"},
        {AmountText(3 * 1024 * 1024, -1), "3.0 MiB read"},
        {RateText(85.3 * 1024 * 1024), "85.3 MiB/s"},
        {TimeLeftText(4.2), "5 s left"},
        {TimeLeftText(59), "59 s left"},
        {TimeLeftText(59.2), "1 min 00 s left"},
        {TimeLeftText(125), "2 min 05 s left"},
        {TimeLeftText(3599), "59 min 59 s left"},
        {TimeLeftText(3600), "1 h 00 min left"},
        {TimeLeftText(3840), "1 h 04 min left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

TEST(ProgressTexts, FiguresFollowTheLargerFile)
{
    const std::int64_t MiB = 1 << 20;
    struct
    {
        std::int64_t size1, size2;
        std::uint64_t read;
        double seconds;
        int bar;
        const char *amount, *rate, *timeLeft;
    } cases[] = {
        // Too early for a rate; the larger file sets the bar.
        {4 * MiB, 8 * MiB, 2 * MiB, 0.2, 250, "2.0 MiB of 8.0 MiB", "", ""},
        {8 * MiB, 4 * MiB, 6 * MiB, 2, 750, "6.0 MiB of 8.0 MiB", "3.0 MiB/s", "1 s left"},
        // A pipe: a busy bar, the amount read, no time left.
        {-1, 8 * MiB, 3 * MiB, 1.5, -1, "3.0 MiB read", "2.0 MiB/s", ""},
    };
    for (const auto& c : cases) {
        const ProgressFigures figures = FigureProgress(c.size1, c.size2, c.read, c.read, c.seconds);
        EXPECT_EQ(figures.barPosition, c.bar);
        EXPECT_EQ(figures.amount, c.amount);
        EXPECT_EQ(figures.rate, c.rate);
        EXPECT_EQ(figures.timeLeft, c.timeLeft);
    }
}

// --- one comparison of the main window, over a host that stands in for the
// toolkit: its clock moves a tenth of a second with each tick ---

namespace {

class FakeHost : public ProgressRunHost
{
public:
    void SetBusy(bool busy, const std::function<void()>& cancel) override
    {
        m_busy = busy;
        if (busy)
            m_cancel = cancel;
        log.push_back(busy ? "busy" : "free");
    }
    void ShowProgress(const std::string& file1, const std::string& file2,
                      const std::function<void()>& cancel) override
    {
        m_progress = true;
        m_cancel = cancel;
        log.push_back("progress for " + file1 + " and " + file2);
    }
    void UpdateProgress(const ProgressFigures& figures) override
    {
        amounts.push_back(figures.amount);
    }
    void HideProgress() override
    {
        if (m_progress)
            log.push_back("progress hidden");
        m_progress = false;
    }
    void ActivateWindow() override { log.push_back("activated"); }
    void ShowDifferences(const CDifferencesReport& report) override
    {
        log.push_back("differences");
        summaries.push_back(report.SummaryText());
    }

    void RunOnWindowThread(const std::function<void()>& job) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_jobs.push_back(&job);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_ran.count(&job) != 0; });
        m_ran.erase(&job);
    }
    void RunEvents(const std::function<void()>& tick, double interval) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait_for(lock, std::chrono::milliseconds(5),
                               [&] { return m_quit || !m_jobs.empty(); });
            while (!m_jobs.empty()) {
                const std::function<void()>* job = m_jobs.front();
                m_jobs.erase(m_jobs.begin());
                lock.unlock();
                (*job)();
                lock.lock();
                m_ran.insert(job);
                m_changed.notify_all();
            }
            if (m_quit)
                return;
            lock.unlock();
            seconds += interval;
            tick();
            if (onTick)
                onTick();
            lock.lock();
        }
    }
    void QuitEvents() override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_changed.notify_all();
    }
    double Now() override { return seconds; }

    // What the user does: Esc on the busy window, or Cancel on the progress
    // window, whichever stands.
    void PressCancel()
    {
        if (m_cancel)
            m_cancel();
    }
    bool Busy() const { return m_busy; }
    bool ProgressShown() const { return m_progress; }

    std::atomic<double> seconds{0};
    std::function<void()> onTick;
    std::vector<std::string> log;
    std::vector<std::string> amounts;
    std::vector<std::string> summaries;

private:
    bool m_busy = false;
    bool m_progress = false;
    std::function<void()> m_cancel;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<const std::function<void()>*> m_jobs;
    std::set<const std::function<void()>*> m_ran;
    bool m_quit = false;
};

// A comparison as the engine runs one: it hears of the sizes, reads until
// `done` says so (or it is stopped), then hands its verdict over. One that
// `ignoresStop` hands it over all the same.
struct Comparison
{
    std::atomic<bool> done{false};
    bool ignoresStop = false;
    // Until it returns, the engine holds both files.
    std::atomic<bool> holdsTheFiles{false};

    int operator()(CProgressRun::Worker& worker)
    {
        CompareObserver& observer = worker.Observer();
        holdsTheFiles = true;
        const struct LetGo
        {
            std::atomic<bool>& holds;
            ~LetGo() { holds = false; }
        } letGo{holdsTheFiles};
        observer.OnStarted(1000, 1000);
        observer.OnProgress(250, 250);
        while (!done && (ignoresStop || !observer.CancelToken()->IsCancelled()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!ignoresStop && observer.CancelToken()->IsCancelled())
            return kCompareCancelled;
        ComparisonVerdict verdict;
        verdict.code = kFilesDifferent;
        verdict.message = "Files are different.";
        worker.HandOver(verdict, false);
        return kFilesDifferent;
    }
};

struct Stage
{
    const char* name;
    // At what time, in seconds, the comparison ends, and the user asks to
    // stop (0 for never).
    double ends;
    double cancels;
    bool ignoresStop;
    // What the user should see: a box, the progress window.
    bool box;
    bool progress;
};

void PrintTo(const Stage& stage, std::ostream* out)
{
    *out << stage.name;
}

class ProgressRunStages : public testing::TestWithParam<Stage>
{
};

TEST_P(ProgressRunStages, StopWhereverAndTheWindowIsFreeAndActiveAfter)
{
    const Stage& stage = GetParam();
    FakeHost host;
    Comparison comparison;
    comparison.ignoresStop = stage.ignoresStop;
    RecordingPresenter boxes;
    bool freeWhileAsked = false;
    bool byTheWindowsThread = false;
    bool filesHeld = false;
    const std::thread::id windowsThread = std::this_thread::get_id(); // where RunEvents runs
    boxes.onShow = [&](const MessageBoxRequest&) {
        freeWhileAsked = !host.Busy() && !host.ProgressShown();
        byTheWindowsThread = std::this_thread::get_id() == windowsThread;
        filesHeld = comparison.holdsTheFiles;
        // The user at the box presses Esc: it answers the box, stops nothing.
        host.PressCancel();
    };
    host.onTick = [&] {
        if (stage.cancels != 0 && host.seconds >= stage.cancels - 1e-9)
            host.PressCancel();
        if (host.seconds >= stage.ends - 1e-9)
            comparison.done = true;
    };
    CProgressRun run(host, "one.bin", "two.bin", std::ref(comparison));
    const int result = run.Run();

    EXPECT_EQ(result, stage.box ? kFilesDifferent : kCompareCancelled);
    EXPECT_EQ(boxes.boxes.size(), stage.box ? 1u : 0u);
    if (stage.box) {
        EXPECT_TRUE(freeWhileAsked) << "the box asks over a free window";
        EXPECT_TRUE(byTheWindowsThread) << "the verdict is handed to the window's thread";
        EXPECT_TRUE(filesHeld) << "the box is up while the engine holds both files";
        EXPECT_EQ(boxes.boxes[0].text, "Files are different.");
    }
    const bool progressShown = std::find(host.log.begin(), host.log.end(),
                                         "progress for one.bin and two.bin") != host.log.end();
    EXPECT_EQ(progressShown, stage.progress);
    if (stage.progress) {
        ASSERT_FALSE(host.amounts.empty());
        EXPECT_EQ(host.amounts.back(), "250 bytes of 1000 bytes");
    }
    // The window free before the progress window goes, so that the
    // activation passes to it, and active again at the end.
    std::vector<std::string> end = {"free", "activated"};
    if (stage.progress && !stage.box)
        end.insert(end.begin() + 1, "progress hidden");
    ASSERT_GE(host.log.size(), end.size() + 1);
    EXPECT_EQ(host.log.front(), "busy");
    EXPECT_EQ(
        std::vector<std::string>(host.log.end() - static_cast<long>(end.size()), host.log.end()),
        end);
    EXPECT_FALSE(host.Busy());
    EXPECT_FALSE(host.ProgressShown());
}

INSTANTIATE_TEST_SUITE_P(
    ProgressRun, ProgressRunStages,
    testing::Values(Stage{"Quick", 0.1, 0, false, true, false},
                    Stage{"Slow", 1.2, 0, false, true, true},
                    Stage{"StoppedAtOnce", 60, 0.1, false, false, false},
                    Stage{"StoppedBeforeTheProgressShows", 60, 0.3, false, false, false},
                    Stage{"StoppedFromTheProgressWindow", 60, 0.8, false, false, true},
                    Stage{"StoppedAfterTheLastRead", 1.0, 0.8, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The user asks for every difference from the verdict's details: the
// engine reads the rest of the files it gave the verdict on, the window
// shows what it found, and the verdict comes again with its details open,
// offering the same; a second look finds the same.
TEST(ProgressRun, EveryDifferenceIsShownAndThenTheVerdictAgain)
{
    const TempDir dir;
    std::string one(200000, 'a');
    std::string two = one;
    two[10] = 'b';
    two[150000] = 'c';
    two[150001] = 'c';
    const std::string file1 = dir.Write("one.bin", one);
    const std::string file2 = dir.Write("two.bin", two + "tail");
    FakeHost host;
    RecordingPresenter boxes;
    boxes.answer = [&](const MessageBoxRequest&) {
        return boxes.boxes.size() <= 2 ? kBoxCommandChosen : IDOK;
    };
    CProgressRun run(host, file1, file2);
    EXPECT_EQ(run.Run(), kFilesDifferent);

    ASSERT_EQ(boxes.boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes.boxes[i].text, boxes.boxes[0].text);
        EXPECT_EQ(boxes.boxes[i].command, "Find All Differences");
        EXPECT_EQ(boxes.boxes[i].detailsShown, i != 0);
    }
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "differences"), 2);
    ASSERT_EQ(host.summaries.size(), 2u);
    EXPECT_EQ(host.summaries[0], host.summaries[1]);
    EXPECT_NE(host.summaries[0].find("Differing bytes: 3 of 200,000 compared"), std::string::npos)
        << host.summaries[0];
    EXPECT_FALSE(host.Busy());
}

// Only files that differ offer the search; a difference in length alone is
// one to look into too.
TEST(ProgressRun, OnlyFilesThatDifferOfferTheSearch)
{
    const TempDir dir;
    struct
    {
        const char* what;
        const char* one;
        const char* two;
        bool offered;
    } cases[] = {
        {"identical", "abc", "abc", false},
        {"a byte differs", "abc", "abd", true},
        {"one is longer", "abc", "abcd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file1 = dir.Write("one.bin", c.one);
        const std::string file2 = dir.Write("two.bin", c.two);
        FakeHost host;
        RecordingPresenter boxes;
        CProgressRun run(host, file1, file2);
        run.Run();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(!boxes.boxes[0].command.empty(), c.offered);
    }
}

} // namespace
