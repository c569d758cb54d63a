// The Qt host of a comparison run: the busy main window, the progress
// window, and the window's events with a timer.

#include "ui/progressrun.h"

#include "ui/differencesdlg.h"
#include "ui/linux/busywindow.h"
#include "ui/linux/dialog.h"
#include "ui/linux/names.h"
#include "ui/linux/progressdlg.h"
#include "ui/windowing.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// The window must outlive the host, which keeps a reference to it. The progress window is owned by
// the unique_ptr here although m_window is its parent, so it has to be deleted first.
class QtProgressRunHost : public ProgressRunHost
{
public:
    explicit QtProgressRunHost(CDialog& window) : m_window(QtWindow(window)) { m_clock.start(); }

    void SetBusy(bool busy, const std::function<void()>& cancel) override
    {
        if (busy)
            m_busy = std::make_unique<CBusyWindow>(&m_window, cancel);
        else
            m_busy.reset();
    }

    void ShowProgress(const std::string& file1, const std::string& file2,
                      const std::function<void()>& cancel) override
    {
        m_progress =
            std::make_unique<CProgressDlg>(DecodeName(file1), DecodeName(file2), &m_window);
        // Cancelling emits this signal and does not close the window, which stays up until
        // HideProgress() or the end of the host.
        QObject::connect(m_progress.get(), &CProgressDlg::cancelRequested, cancel);
        m_progress->show();
    }

    void UpdateProgress(const ProgressFigures& figures) override
    {
        if (m_progress != nullptr)
            m_progress->SetFigures(figures);
    }

    void HideProgress() override
    {
        if (m_progress != nullptr)
            m_progress->hide();
    }

    void ActivateWindow() override { m_window.activateWindow(); }
    void ShowDifferences(const CDifferencesReport& report) override
    {
        CDifferencesDlg differences(report);
        differences.DoModal();
    }

    void RunOnWindowThread(const std::function<void()>& job) override { RunOnGuiThread(job); }

    // Blocks until QuitEvents(), while window events and ticks run. The interval is in seconds:
    // 0.25 becomes 250 ms. The timer is local, so the ticks stop on return.
    void RunEvents(const std::function<void()>& tick, double interval) override
    {
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, tick);
        timer.start(static_cast<int>(interval * 1000));
        m_loop.exec();
    }

    void QuitEvents() override
    {
        // Queued to the thread the loop belongs to, so another thread may call this. A quit posted
        // before exec() starts still ends the loop, where a direct quit() would be lost.
        QMetaObject::invokeMethod(&m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    }

    // Seconds since the host was built, in steps of a millisecond.
    double Now() override { return static_cast<double>(m_clock.elapsed()) / 1000; }

private:
    QWidget& m_window;
    QElapsedTimer m_clock;
    QEventLoop m_loop;
    std::unique_ptr<CBusyWindow> m_busy;
    std::unique_ptr<CProgressDlg> m_progress;
};

} // namespace

std::unique_ptr<ProgressRunHost> CreateProgressRunHost(CDialog& window)
{
    return std::make_unique<QtProgressRunHost>(window);
}
