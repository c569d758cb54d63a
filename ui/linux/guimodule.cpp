// The GUI module's one entry: the executable starts it with what the windows
// need of the application, and gets back the module's box and main window.

#include "platform/linux/guimoduleabi.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/translation.h"
#include "ui/linux/display.h"
#include "ui/linux/icons.h"
#include "ui/mainwindow.h"
#include "ui/messagebox.h"
#include "ui/resource.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace {

bool g_starting = false;

// What Qt says while it starts is of no use to the user; later warnings
// are. Should Qt fail to start all the same, it says why, and the process
// ends as Qt would end it.
void MessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        const std::string text =
            FormatText(Tr("the window system could not be started: %s"), {message.toStdString()});
        std::fprintf(stderr, "korvello: %s\n", text.c_str());
        std::fflush(stderr);
        _exit(1);
    }
    if (!g_starting && type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Qt's own texts (the file dialog's buttons and columns) in the language of
// the program's catalogue, where Debian's qt6-translations-l10n has them.
void TranslateQtsOwnTexts()
{
    const std::string language = CatalogueLanguage();
    if (language.empty())
        return;
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
}

bool StartApplication()
{
    if (QApplication::instance() == nullptr) {
        if (!DisplayReachable())
            return false;
        static int argc = 1;
        static char name[] = "korvello";
        static char* argv[] = {name, nullptr};
        qInstallMessageHandler(MessageHandler);
        g_starting = true;
        new QApplication(argc, argv);
        g_starting = false;
        QApplication::setQuitOnLastWindowClosed(false);
        TranslateQtsOwnTexts();
    }
    // Every window and box shows the application's icon, ownerless boxes too.
    QApplication::setWindowIcon(LoadResourceIconPicture(IDR_MAINFRAME));
    return true;
}

// The executable's boxes, shown as the module's own.
int MessageBoxCall(const char* text, const char* caption, unsigned type, int owned,
                   const char* details)
{
    MessageBoxRequest request;
    request.text = text != nullptr ? text : "";
    request.caption = caption != nullptr ? caption : "";
    request.type = type;
    request.owned = owned != 0;
    request.details = details != nullptr ? details : "";
    return ProgramBoxes().Show(request);
}

void RunMainWindowCall(const KorvelloMainWindow* window)
{
    if (window == nullptr || window->size < sizeof(KorvelloMainWindow))
        return;
    MainWindowStart start;
    start.commandLine = window->command_line != nullptr ? window->command_line : "";
    if (window->argument_count >= 0)
        start.arguments =
            std::vector<std::string>(window->arguments, window->arguments + window->argument_count);
    if (window->open_documentation != nullptr)
        start.openDocumentation = [window] { window->open_documentation(window->context); };
    RunMainWindow(start);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
korvello_gui_start(const KorvelloGuiStart* start, KorvelloGuiCalls* calls)
{
    if (start == nullptr || calls == nullptr || start->size < sizeof(KorvelloGuiStart))
        return -1;
    AfxSetResourceHandle(start->resources);
    if (!StartApplication())
        return -1;
    SetMessageBoxPresenter(&ProgramBoxes());
    calls->message_box = MessageBoxCall;
    calls->run_main_window = RunMainWindowCall;
    return 0;
}
