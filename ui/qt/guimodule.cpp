// The entry points through which the executable drives its GUI module.

#include "app/compareapp.h"
#include "ui/comparedlg.h"
#include "ui/qt/icons.h"
#include "ui/qt/messagebox.h"
#include "ui/resource.h"

#include <QApplication>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio>

namespace {

std::jmp_buf g_startFailed;
bool g_starting = false;

// Qt ends the process when it can't reach a display; while starting, turn that
// into a failure to start, so the caller can fall back to the terminal.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg && g_starting)
        std::longjmp(g_startFailed, 1);
    // What Qt says while it starts is of no use to the user; later warnings are.
    if (!g_starting && type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

extern "C" {

int korvello_gui_start()
{
    if (QApplication::instance() != nullptr) {
        QApplication::setWindowIcon(LoadResourceIcon(IDR_MAINFRAME));
        return 0;
    }
    static int argc = 1;
    static char name[] = "korvello";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler(StartupMessageHandler);
    g_starting = true;
    if (setjmp(g_startFailed) != 0) {
        g_starting = false;
        return -1;
    }
    new QApplication(argc, argv);
    g_starting = false;
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window and box shows the application's icon, ownerless boxes too.
    QApplication::setWindowIcon(LoadResourceIcon(IDR_MAINFRAME));
    return 0;
}

int korvello_gui_message_box(const char* text, const char* caption, unsigned type, int owned,
                             const char* details)
{
    return ShowMessageBox(QString::fromUtf8(text), QString::fromUtf8(caption), type, owned != 0,
                          QString::fromUtf8(details != nullptr ? details : ""));
}

int korvello_gui_run_main_dialog()
{
    CCompareDlg dialog;
    theApp.m_pMainWnd = &dialog;
    dialog.DoModal();
    theApp.m_pMainWnd = nullptr;
    return 0;
}

} // extern "C"
