/*
 * Runs the engine on a worker thread while a local event loop keeps the windows alive. The worker
 * reports through a ProgressObserver, which a timer here polls for the progress window. Before a
 * box is shown, the gate puts the progress away or, after a cancel, refuses the box. The worker's
 * end quits the loop.
 */
#include "ui/qt/comparerun.h"

#include "compare/compare.h"
#include "ui/progressobserver.h"
#include "ui/qt/busywindow.h"
#include "ui/qt/messagebox.h"
#include "ui/qt/progressdlg.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <memory>
#include <thread>

namespace {

int g_progressDelay = 500;
constexpr int kProgressInterval = 100;

QString DisplayName(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

} // namespace

void SetProgressDelayForTesting(int milliseconds)
{
    g_progressDelay = milliseconds;
}

int RunComparison(QWidget* window, const std::string& file1, const std::string& file2)
{
    ProgressObserver observer;
    CBusyWindow busy(window);
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<CProgressDlg> progress;
    bool cancelled = false;
    bool asking = false; // a box asks the user: the work is done

    QTimer update;
    update.setInterval(kProgressInterval);
    QObject::connect(&update, &QTimer::timeout, [&] {
        if (progress != nullptr && observer.Started())
            progress->SetProgress(observer.Size1(), observer.Size2(), observer.Read1(),
                                  observer.Read2(), static_cast<double>(clock.elapsed()) / 1000);
    });

    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, [&] {
        if (cancelled || asking)
            return;
        progress = std::make_unique<CProgressDlg>(DisplayName(file1), DisplayName(file2), window);
        QObject::connect(progress.get(), &CProgressDlg::cancelRequested, [&] {
            // Only asks: the loop runs on until the worker has ended. The window is hidden, not
            // deleted, because it is still emitting this signal.
            cancelled = true;
            observer.Cancel();
            update.stop();
            progress->hide();
        });
        // Filled in before it shows rather than at the first tick; the sizes are still -1 if the
        // engine hasn't started.
        progress->SetProgress(observer.Size1(), observer.Size2(), observer.Read1(),
                              observer.Read2(), static_cast<double>(clock.elapsed()) / 1000);
        progress->show();
        update.start();
    });

    // The verdict or a failure: shown over the main window, with the normal
    // cursor; after a cancel, nothing more is shown.
    const std::function<bool()> outerGate = SetBoxGate([&] {
        if (cancelled)
            return false;
        asking = true;
        delay.stop();
        update.stop();
        if (progress != nullptr)
            progress->hide();
        busy.Lower();
        return true;
    });

    int result = kCompareCancelled;
    std::thread worker([&] {
        result = CompareFiles(file1.c_str(), file2.c_str(), true, true, &observer);
        // Queued to this thread, so a worker that ends before loop.exec() is not missed: the quit
        // waits until the loop runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    delay.start(g_progressDelay);
    loop.exec();
    // After the join, `result` can be read without a lock, and nothing uses the observer any more.
    worker.join();

    // The gate refers to locals of this call, so it must be replaced before they go.
    SetBoxGate(outerGate);
    if (progress != nullptr) {
        progress->hide();
        window->activateWindow();
    }
    // A cancel wins even when the engine finished before it noticed the request.
    return cancelled ? kCompareCancelled : result;
}
