/*
 * A blocking queued call made on the receiver's own thread would deadlock, so a job runs directly
 * there, and also before an application exists.
 */
#include "ui/windowing.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

// The application's thread, once there is one.
void RunOnGuiThread(const std::function<void()>& job)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        job();
        return;
    }
    QMetaObject::invokeMethod(app, job, Qt::BlockingQueuedConnection);
}
