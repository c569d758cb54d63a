#include "ui/qt/comparerun.h"

#include "compare/compare.h"
#include "compare/observer.h"
#include "platform/cancel.h"
#include "ui/qt/busywindow.h"
#include "ui/qt/messagebox.h"
#include "ui/qt/progressdlg.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace {

int g_progressDelay = 500;
constexpr int kProgressInterval = 100;

// What the engine tells about its progress, kept for the windows' thread to
// read at its own pace.
class ProgressObserver : public CompareObserver
{
public:
    void OnStarted(std::int64_t size1, std::int64_t size2) override
    {
        m_size1.store(size1, std::memory_order_relaxed);
        m_size2.store(size2, std::memory_order_relaxed);
        m_started.store(true, std::memory_order_release);
    }
    void OnProgress(std::uint64_t read1, std::uint64_t read2) override
    {
        m_read1.store(read1, std::memory_order_relaxed);
        m_read2.store(read2, std::memory_order_relaxed);
    }
    const CCancelToken* CancelToken() const override { return &m_token; }

    void Cancel() { m_token.Cancel(); }
    bool Started() const { return m_started.load(std::memory_order_acquire); }
    std::int64_t Size1() const { return m_size1.load(std::memory_order_relaxed); }
    std::int64_t Size2() const { return m_size2.load(std::memory_order_relaxed); }
    std::uint64_t Read1() const { return m_read1.load(std::memory_order_relaxed); }
    std::uint64_t Read2() const { return m_read2.load(std::memory_order_relaxed); }

private:
    CCancelToken m_token;
    std::atomic<bool> m_started{false};
    std::atomic<std::int64_t> m_size1{-1};
    std::atomic<std::int64_t> m_size2{-1};
    std::atomic<std::uint64_t> m_read1{0};
    std::atomic<std::uint64_t> m_read2{0};
};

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
            cancelled = true;
            observer.Cancel();
            update.stop();
            progress->hide();
        });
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
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    delay.start(g_progressDelay);
    loop.exec();
    worker.join();

    SetBoxGate(outerGate);
    if (progress != nullptr) {
        progress->hide();
        window->activateWindow();
    }
    return cancelled ? kCompareCancelled : result;
}
