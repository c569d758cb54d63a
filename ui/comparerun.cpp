#include "ui/comparerun.h"

#include "compare/filecomparison.h"
#include "platform/messagebox.h"

#include <thread>

// The boxes of the comparison, intercepted on their way to the host's
// presenter: shown by the window's thread, over a free main window; after a
// stop, not at all.
class CCompareRun::Boxes : public MessageBoxPresenter
{
public:
    explicit Boxes(CCompareRun& run) : m_run(run), m_shower(SetMessageBoxPresenter(this)) {}
    ~Boxes() override { SetMessageBoxPresenter(m_shower); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    int Show(const MessageBoxRequest& request) override
    {
        // A box from elsewhere (a help page that could not be opened) is not
        // the comparison's.
        if (std::this_thread::get_id() != m_run.m_worker)
            return m_shower->Show(request);
        int result = IDOK;
        m_run.m_host.RunOnWindowThread([&] {
            if (m_run.m_cancelled)
                return;
            m_run.m_asking = true;
            // The window free first: hiding the progress window then hands
            // the activation back to it.
            m_run.m_host.SetBusy(false, {});
            m_run.m_host.HideProgress();
            m_run.m_host.ActivateWindow();
            result = m_shower->Show(request);
        });
        return result;
    }

private:
    CCompareRun& m_run;
    MessageBoxPresenter* m_shower;
};

CCompareRun::CCompareRun(CompareRunHost& host, std::string file1, std::string file2,
                         Comparison comparison)
    : m_host(host), m_file1(std::move(file1)), m_file2(std::move(file2)),
      m_comparison(std::move(comparison))
{
}

int CCompareRun::Run()
{
    const auto cancel = [this] { Cancel(); };
    m_host.SetBusy(true, cancel);
    m_start = m_host.Now();
    int result = kCompareCancelled;
    {
        const Boxes boxes(*this);
        std::thread worker([&] {
            m_worker = std::this_thread::get_id();
            result = m_comparison(m_observer);
            m_host.QuitEvents();
        });
        m_host.RunEvents([this] { Tick(); }, kProgressInterval);
        worker.join();
    }
    // The progress window stays until the comparison has stopped and the
    // window is free again: hidden first, it would leave the activation to
    // no window of the program.
    m_host.SetBusy(false, {});
    m_host.HideProgress();
    m_host.ActivateWindow();
    return m_cancelled ? kCompareCancelled : result;
}

void CCompareRun::Tick()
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

void CCompareRun::Cancel()
{
    if (m_cancelled || m_asking)
        return;
    m_cancelled = true;
    m_observer.Cancel();
}
