// The Windows host of a comparison run: the disabled main window under the
// wait cursor, the progress window, and the window's messages with a timer.

#include "ui/progressrun.h"

#include "ui/differencesdlg.h"
#include "ui/windows/dialog.h"
#include "ui/windows/progressdlg.h"

namespace {

// Between SetBusy and QuitEvents the run lives in RunEvents, which pumps messages, passes on
// cancels and ticks. The quit event is manual-reset and is not reset here, so a QuitEvents that
// comes before RunEvents still ends it at once.
class Win32ProgressRunHost : public ProgressRunHost
{
public:
    explicit Win32ProgressRunHost(CDialog& window)
        : m_window(Win32Window(window)), m_quit(CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~Win32ProgressRunHost() override { CloseHandle(m_quit); }
    Win32ProgressRunHost(const Win32ProgressRunHost&) = delete;
    Win32ProgressRunHost& operator=(const Win32ProgressRunHost&) = delete;

    void SetBusy(bool busy, const std::function<void()>& cancel) override
    {
        // An empty function here also means "not busy" to TakenByTheBusyWindow, which then lets
        // keys through.
        m_busyCancel = busy ? cancel : nullptr;
        m_window.SetBusy(busy);
    }

    void ShowProgress(const std::string& file1, const std::string& file2,
                      const std::function<void()>& cancel) override
    {
        m_progress = std::make_unique<CProgressDlg>(m_window.GetSafeHwnd(), file1, file2);
        m_cancel = cancel;
        m_progress->Show();
    }

    void UpdateProgress(const ProgressFigures& figures) override
    {
        if (m_progress != nullptr)
            m_progress->SetFigures(figures);
    }

    void HideProgress() override
    {
        // Only hidden: the dialog object lives until the next ShowProgress replaces it or the host
        // goes.
        if (m_progress != nullptr)
            m_progress->Hide();
    }

    void ActivateWindow() override { SetActiveWindow(m_window.GetSafeHwnd()); }
    void ShowDifferences(const CDifferencesReport& report) override
    {
        CDifferencesDlg differences(report);
        differences.DoModal();
    }

    void RunOnWindowThread(const std::function<void()>& job) override
    {
        m_window.RunOnWindowThread(job);
    }

    void RunEvents(const std::function<void()>& tick, double interval) override
    {
        const auto period = static_cast<DWORD>(interval * 1000);
        ULONGLONG next = GetTickCount64() + period;
        for (;;) {
            const ULONGLONG now = GetTickCount64();
            // With next at 10250 and now at 10100 the wait is 150 ms. A tick already due waits 0,
            // as the unsigned difference would wrap round.
            const DWORD wait = now < next ? static_cast<DWORD>(next - now) : 0;
            if (MsgWaitForMultipleObjects(1, &m_quit, FALSE, wait, QS_ALLINPUT) == WAIT_OBJECT_0)
                return;
            MSG message;
            // The queue is drained, because the wait wakes for new input and not for messages an
            // earlier peek has already seen.
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    // Posted again so that the quit isn't lost; without the break this loop would
                    // fetch it over and over.
                    PostQuitMessage(static_cast<int>(message.wParam));
                    break;
                }
                // Asked before the dialog and the dispatch, so that a key for the busy window
                // reaches neither.
                if (TakenByTheBusyWindow(message))
                    continue;
                if (m_progress != nullptr && m_progress->IsDialogMessage(&message))
                    continue;
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            // Taking the request clears it, so several clicks handled in one turn call cancel
            // once.
            if (m_progress != nullptr && m_progress->TakeCancelRequest() && m_cancel)
                m_cancel();
            if (GetTickCount64() >= next) {
                // Steps from the due time, not from now, so delays don't add up. With a period of
                // 250, a tick due at 10250 but run at 10600 sets next to 10500, and the following
                // turn ticks again without waiting.
                next += period;
                tick();
            }
        }
    }

    void QuitEvents() override { SetEvent(m_quit); }

    double Now() override { return static_cast<double>(GetTickCount64()) / 1000; }

private:
    // The keys meant for the busy main window: Esc asks to stop, the others
    // are dropped, whichever of its controls they were headed for.
    bool TakenByTheBusyWindow(const MSG& message) const
    {
        if (!m_busyCancel || message.message < WM_KEYFIRST || message.message > WM_KEYLAST ||
            !m_window.Holds(message.hwnd))
            return false;
        // A held Esc repeats WM_KEYDOWN, so the callback may be called more than once.
        if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
            message.wParam == VK_ESCAPE)
            m_busyCancel();
        return true;
    }

    CDialog::Window& m_window;
    HANDLE m_quit;
    std::unique_ptr<CProgressDlg> m_progress;
    std::function<void()> m_cancel;
    std::function<void()> m_busyCancel;
};

} // namespace

std::unique_ptr<ProgressRunHost> CreateProgressRunHost(CDialog& window)
{
    return std::make_unique<Win32ProgressRunHost>(window);
}
