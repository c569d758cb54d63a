#include "ui/qt/backgroundjob.h"

#include "ui/qt/busywindow.h"
#include "ui/qt/messagebox.h"

#include <QEventLoop>

#include <thread>

void RunInBackground(QWidget* window, const std::function<void()>& job)
{
    CBusyWindow busy(window);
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
