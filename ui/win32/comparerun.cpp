#include "compare/compare.h"
#include "platform/messagebox.h"
#include "ui/progressobserver.h"
#include "ui/win32/dialog.h"
#include "ui/win32/progressdlg.h"

#include <memory>
#include <thread>

namespace {

constexpr DWORD kProgressDelay = 500;
constexpr DWORD kProgressInterval = 100;

// The boxes of the comparison, shown by the window's thread: over the main
// window, with the normal cursor, the progress window gone; after a cancel,
// none at all.
class WindowThreadPresenter : public MessageBoxPresenter
{
public:
    WindowThreadPresenter(CDialog* window, MessageBoxPresenter* shower)
        : m_window(window), m_shower(shower)
    {
    }

    int Show(const MessageBoxRequest& request) override
    {
        int result = IDOK;
        RunOnWindowThread(m_window, [&] {
            if (m_cancelled)
                return;
            m_asking = true;
            // The window enabled first: hiding the active progress window
            // then hands the activation back to it.
            m_window->SetBusy(false);
            if (m_progress != nullptr)
                m_progress->Hide();
            SetActiveWindow(m_window->GetSafeHwnd());
            result = m_shower->Show(request);
        });
        return result;
    }

    CDialog* m_window;
    MessageBoxPresenter* m_shower;
    CProgressDlg* m_progress = nullptr;
    bool m_cancelled = false;
    bool m_asking = false; // a box asks the user: the work is done
};

} // namespace

int RunComparison(CDialog* window, const std::string& file1, const std::string& file2)
{
    const HWND hwnd = window->GetSafeHwnd();
    ProgressObserver observer;
    WindowThreadPresenter presenter(window, nullptr);
    presenter.m_shower = SetMessageBoxPresenter(&presenter);
    window->SetBusy(true);

    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    int result = kCompareCancelled;
    std::thread worker([&] {
        result = CompareFiles(file1.c_str(), file2.c_str(), true, true, &observer);
        SetEvent(done);
    });

    const DWORD start = GetTickCount();
    std::unique_ptr<CProgressDlg> progress;
    DWORD lastUpdate = 0;
    for (;;) {
        const DWORD wait =
            MsgWaitForMultipleObjects(1, &done, FALSE, kProgressInterval / 2, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0)
            break;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            if (progress != nullptr && progress->IsDialogMessage(&message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        const DWORD elapsed = GetTickCount() - start;
        if (progress == nullptr && elapsed >= kProgressDelay && !presenter.m_cancelled &&
            !presenter.m_asking) {
            progress = std::make_unique<CProgressDlg>(hwnd, file1, file2);
            presenter.m_progress = progress.get();
            progress->SetProgress(observer.Size1(), observer.Size2(), observer.Read1(),
                                  observer.Read2(), elapsed / 1000.0);
            progress->Show();
            lastUpdate = elapsed;
        }
        if (progress == nullptr || presenter.m_asking || presenter.m_cancelled)
            continue;
        if (progress->CancelRequested()) {
            // The progress window stays until the comparison has stopped and
            // the window is enabled again: hidden now, it would leave the
            // activation to no window of the program.
            presenter.m_cancelled = true;
            observer.Cancel();
        } else if (elapsed - lastUpdate >= kProgressInterval && observer.Started()) {
            progress->SetProgress(observer.Size1(), observer.Size2(), observer.Read1(),
                                  observer.Read2(), elapsed / 1000.0);
            lastUpdate = elapsed;
        }
    }
    worker.join();
    CloseHandle(done);

    SetMessageBoxPresenter(presenter.m_shower);
    window->SetBusy(false);
    presenter.m_progress = nullptr;
    progress.reset();
    SetActiveWindow(hwnd);
    return presenter.m_cancelled ? kCompareCancelled : result;
}
