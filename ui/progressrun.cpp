// One comparison of the main window, run off the window's thread: the
// progress it shows, the stop the user asks for, and the verdict handed back
// to the window's thread to show.

#include "ui/progressrun.h"

#include "compare/filecomparison.h"
#include "ui/verdictbox.h"

#include <thread>

namespace {

// The engine, with the details of where files that differ part. The verdict
// is handed over while the comparison still holds both files: where the host
// keeps writers out while a file is open, they stay out while it is shown.
int CompareWithTheEngine(const std::string& file1, const std::string& file2,
                         CompareObserver& observer, const CProgressRun::VerdictHandOver& handOver)
{
    const CFileComparison comparison(file1.c_str(), file2.c_str(), true, &observer);
    handOver(comparison.Verdict());
    return comparison.Verdict().code;
}

} // namespace

CProgressRun::CProgressRun(ProgressRunHost& host, std::string file1, std::string file2)
    : CProgressRun(host, std::move(file1), std::move(file2),
                   [this](CompareObserver& observer, const VerdictHandOver& handOver) {
                       return CompareWithTheEngine(m_file1, m_file2, observer, handOver);
                   })
{
}

CProgressRun::CProgressRun(ProgressRunHost& host, std::string file1, std::string file2,
                           Comparison comparison)
    : m_host(host), m_file1(std::move(file1)), m_file2(std::move(file2)),
      m_comparison(std::move(comparison))
{
}

int CProgressRun::Run()
{
    const auto cancel = [this] { Cancel(); };
    m_host.SetBusy(true, cancel);
    m_start = m_host.Now();
    int result = kCompareCancelled;
    std::thread worker([&] {
        result = m_comparison(m_observer, [this](const ComparisonVerdict& verdict) {
            m_host.RunOnWindowThread([&] { ShowVerdictOverTheWindow(verdict); });
        });
        m_host.QuitEvents();
    });
    m_host.RunEvents([this] { Tick(); }, kProgressInterval);
    worker.join();
    // The progress window stays until the comparison has stopped and the
    // window is free again: hidden first, it would leave the activation to
    // no window of the program.
    m_host.SetBusy(false, {});
    m_host.HideProgress();
    m_host.ActivateWindow();
    return m_cancelled ? kCompareCancelled : result;
}

void CProgressRun::ShowVerdictOverTheWindow(const ComparisonVerdict& verdict)
{
    if (m_cancelled)
        return;
    m_asking = true;
    // The window free first: hiding the progress window then hands the
    // activation back to it.
    m_host.SetBusy(false, {});
    m_host.HideProgress();
    m_host.ActivateWindow();
    ShowVerdict(verdict, true, true);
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
    m_host.UpdateProgress(FigureProgress(m_observer.Size1(), m_observer.Size2(), m_observer.Read1(),
                                         m_observer.Read2(), seconds));
}

void CProgressRun::Cancel()
{
    if (m_cancelled || m_asking)
        return;
    m_cancelled = true;
    m_observer.Cancel();
}
