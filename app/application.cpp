/*
 * Carries out what the command line asks for and opens the main window when it asks for nothing.
 * InitInstance runs ProcessCommandLine first; a documentation, usage or compare request ends the
 * process there, its result becoming the exit status, so RunMainWindow is reached only by an
 * interactive start. The host fills m_lpCmdLine, and m_arguments where it has them, before calling
 * InitInstance.
 */
#include "app/application.h"

#include "app/commandline.h"
#include "app/documentation.h"
#include "app/mainwindow.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/translation.h"
#include "ui/differencelist.h"
#include "ui/verdictbox.h"

#include <cstdio>

CCompareApp theApp;

bool CCompareApp::InitInstance()
{
    ProcessCommandLine();
    RunMainWindow();
    return false;
}

void CCompareApp::RunMainWindow()
{
    MainWindowStart start;
    start.commandLine = m_lpCmdLine;
    start.arguments = m_arguments;
    start.openDocumentation = [this] { OpenDocumentation(); };
    OpenMainWindow(start);
}

void CCompareApp::ProcessCommandLine()
{
    // Separate arguments win over the joined text, since they keep a double quote inside a name
    // apart from the quotes around it.
    const CommandLineRequest request =
        m_arguments ? ParseArguments(*m_arguments) : ParseCommandLine(m_lpCmdLine);
    switch (request.kind) {
    case CommandLineRequest::Interactive:
        return;
    case CommandLineRequest::Documentation:
        EndProcess(static_cast<unsigned>(OpenDocumentation()));
    case CommandLineRequest::Usage:
        // A usage text that could be shown nowhere is a failure, not a success.
        EndProcess(ShowUsage() != 0 ? 0 : 1);
    case CommandLineRequest::Compare:
        break;
    }
    // Each missing name has its own exit status: /cmd alone ends with 1, /cmd "a" with 2, and
    // neither starts a comparison.
    if (request.names.first.empty())
        EndProcess(1);
    if (request.names.second.empty())
        EndProcess(2);
    const char* const file1 = request.names.first.c_str();
    const char* const file2 = request.names.second.c_str();
    EndProcess(static_cast<unsigned>(request.listDifferences
                                         ? ListDifferences(file1, file2, request.showErrors)
                                         : CompareFiles(file1, file2, false, request.showErrors)));
}

int CCompareApp::ShowUsage()
{
    return SystemMessageBox(Tr(kUsageText), Tr("Korvello Usage Examples"), MB_ICONWARNING,
                            HeadlessOutput::StandardOutput);
}

int CCompareApp::OpenDocumentation()
{
    const int result = ShellOpen(PageInTheUsersLanguage(DocumentationPath(GetModulePath())));
    // Results up to 32 are errors, as with ShellExecute; the number then also selects the system's
    // text.
    if (result > 32)
        return 0;
    SystemMessageBox(FormatText(Tr("Error %d opening document: "), {std::to_string(result)}) +
                         GetSystemErrorText(static_cast<unsigned>(result)),
                     Tr("Korvello Documentation"), MB_ICONWARNING);
    return result;
}
