// One comparison of the main window, run off the window's thread: the
// progress it shows, the stop the user asks for, and the verdict handed back
// to the window's thread to show; then, where the user asks for every
// difference, the search for them, shown the same way.

#include "ui/progressrun.h"

#include "compare/filecomparison.h"
#include "platform/messagebox.h"
#include "platform/translation.h"
#include "ui/differencesreport.h"
#include "ui/verdictbox.h"

#include <thread>

namespace {

// The command beside a "Files are different." verdict's details.
constexpr const char* kFindAllDifferences = TrNoop("Find All Differences");

// Hands each range the scan finds to the report.
class ReportCollector : public DifferenceSink
{
public:
    explicit ReportCollector(CDifferencesReport& report) : m_report(report) {}
    void OnRange(const DifferenceRange& range) override { m_report.Add(range); }

private:
    CDifferencesReport& m_report;
};

// The engine, with the details of where files that differ part. The verdict
// is handed over while the comparison still holds both files: where the host
// keeps writers out while a file is open, they stay out while it is shown;
// and every difference is found in the files the verdict was given on.
int CompareWithTheEngine(const std::string& file1, const std::string& file2,
                         CProgressRun::Worker& worker)
{
    CFileComparison comparison(file1.c_str(), file2.c_str(), true, &worker.Observer());
    const ComparisonVerdict& verdict = comparison.Verdict();
    while (worker.HandOver(verdict, comparison.CanFindAllDifferences() &&
                                        !verdict.details.empty()) == kBoxCommandChosen) {
        CDifferencesReport report;
        ReportCollector collector(report);
        DifferenceSummary summary;
        const ComparisonVerdict searched =
            comparison.FindAllDifferences(collector, summary, &worker.BeginSearch());
        report.TakeSummary(summary);
        worker.HandOverDifferences(searched, report);
        // A file changed or failed in the search: the verdict no longer
        // stands to be shown again.
        if (searched.failure)
            break;
    }
    return verdict.code;
}

} // namespace

// The run's side the worker talks to: each call hands over to the window's
// thread and returns once that has done its part.
class CProgressRun::Stages : public CProgressRun::Worker
{
public:
    explicit Stages(CProgressRun& run) : m_run(run) {}

    CompareObserver& Observer() override { return *m_run.m_observer; }

    int HandOver(const ComparisonVerdict& verdict, bool offerAll) override
    {
        int answer = 0;
        m_run.m_host.RunOnWindowThread(
            [&] { answer = m_run.ShowVerdictOverTheWindow(verdict, offerAll); });
        return answer;
    }

    CompareObserver& BeginSearch() override
    {
        m_run.m_host.RunOnWindowThread([&] {
            m_run.m_searching = true;
            m_run.BeginStage();
        });
        return *m_run.m_observer;
    }

    void HandOverDifferences(const ComparisonVerdict& searched,
                             const CDifferencesReport& report) override
    {
        m_run.m_host.RunOnWindowThread(
            [&] { m_run.ShowDifferencesOverTheWindow(searched, report); });
    }

private:
    CProgressRun& m_run;
};

CProgressRun::CProgressRun(ProgressRunHost& host, std::string file1, std::string file2)
    : CProgressRun(host, std::move(file1), std::move(file2), [this](Worker& worker) {
          return CompareWithTheEngine(m_file1, m_file2, worker);
      })
{
}

CProgressRun::CProgressRun(ProgressRunHost& host, std::string file1, std::string file2,
                           Comparison comparison)
    : m_host(host), m_file1(std::move(file1)), m_file2(std::move(file2)),
      m_comparison(std::move(comparison))
{
}

CProgressRun::~CProgressRun() = default;

int CProgressRun::Run()
{
    BeginStage();
    int result = kCompareCancelled;
    std::thread worker([&] {
        Stages stages(*this);
        result = m_comparison(stages);
        m_host.QuitEvents();
    });
    m_host.RunEvents([this] { Tick(); }, kProgressInterval);
    worker.join();
    // The progress window stays until the comparison has stopped and the
    // window is free again: hidden first, it would leave the activation to
    // no window of the program.
    FreeTheWindow();
    return m_comparisonCancelled ? kCompareCancelled : result;
}

void CProgressRun::BeginStage()
{
    m_observer = std::make_unique<ProgressObserver>();
    m_cancelled = false;
    m_asking = false;
    m_progressShown = false;
    m_host.SetBusy(true, [this] { Cancel(); });
    m_start = m_host.Now();
}

void CProgressRun::FreeTheWindow()
{
    m_host.SetBusy(false, {});
    m_host.HideProgress();
    m_host.ActivateWindow();
}

int CProgressRun::ShowVerdictOverTheWindow(const ComparisonVerdict& verdict, bool offerAll)
{
    if (m_comparisonCancelled)
        return 0;
    m_asking = true;
    // The window free first: hiding the progress window then hands the
    // activation back to it.
    FreeTheWindow();
    // Shown again, the box says what it said the first time (how long the
    // comparison took, not how long ago it began), with its details open.
    ComparisonVerdict shown = verdict;
    const bool again = !m_verdictText.empty();
    if (!again && !verdict.failure)
        m_verdictText = VerdictText(verdict);
    if (!verdict.failure) {
        shown.message = m_verdictText;
        shown.startTime = 0;
    }
    return ShowVerdict(shown, true, true, offerAll ? Tr(kFindAllDifferences) : "", again);
}

void CProgressRun::ShowDifferencesOverTheWindow(const ComparisonVerdict& searched,
                                                const CDifferencesReport& report)
{
    m_searching = false;
    m_asking = true;
    FreeTheWindow();
    // A search stopped shows nothing: the verdict comes again.
    if (m_cancelled || searched.code == kCompareCancelled)
        return;
    if (searched.failure) {
        ShowVerdict(searched, true, true);
        return;
    }
    m_host.ShowDifferences(report);
}

void CProgressRun::Tick()
{
    if (m_cancelled || m_asking)
        return;
    const double seconds = m_host.Now() - m_start;
    if (!m_progressShown) {
        if (seconds < kProgressDelay)
            return;
        m_progressShown = true;
        m_host.ShowProgress(m_file1, m_file2, [this] { Cancel(); });
    }
    m_host.UpdateProgress(FigureProgress(m_observer->Size1(), m_observer->Size2(),
                                         m_observer->Read1(), m_observer->Read2(), seconds));
}

void CProgressRun::Cancel()
{
    if (m_cancelled || m_asking)
        return;
    m_cancelled = true;
    // A stop while the comparison runs stops the whole run; one while the
    // search runs stops the search alone.
    if (!m_searching)
        m_comparisonCancelled = true;
    m_observer->Cancel();
}
