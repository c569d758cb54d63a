#include "ui/dialog.h"

#include "ui/qt/busywindow.h"
#include "ui/qt/dialog.h"
#include "ui/qt/messagebox.h"

#include <QEventLoop>

#include <thread>

// The job runs on a worker thread while the window waits, busy but
// repainting. When the job shows a box, the box is shown by the windows'
// thread and the window is free again while it is open.
void RunInBackground(CDialog* window, const std::function<void()>& job)
{
    CBusyWindow busy(&QtWindow(*window));
    const std::function<bool()> outerGate = SetBoxGate([&] {
        busy.Release();
        return true;
    });
    QEventLoop loop;
    std::thread worker([&] {
        job();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    SetBoxGate(outerGate);
}
