#include "app/application.h"
#include "platform/process.h"
#include "platform/translation.h"
#include "ui/messagebox.h"

#include <windows.h>

namespace {

// The text after the program's name in the whole command line: the name runs
// to its closing quote when it starts with one, else to the first blank; the
// blanks after it (spaces and tabs) are skipped. The C runtime's own lpCmdLine
// is not used: it takes every byte of 0x80 and above for a blank, and loses
// the text that follows a quoted name without a blank between them.
const char* AfterProgramName(const char* line)
{
    const char* at = line;
    if (*at == '"') {
        ++at;
        while (*at != '\0' && *at != '"')
            ++at;
        if (*at == '"')
            ++at;
    } else {
        while (*at != '\0' && *at != ' ' && *at != '\t')
            ++at;
    }
    while (*at == ' ' || *at == '\t')
        ++at;
    return at;
}

} // namespace

// The command line is the system's own, in the program's code page (UTF-8,
// by its manifest), after the program's name.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    InitProcess();
    // The language library of the user's display language, where there is
    // one, in place of the program's own resources.
    InitTranslations();
    SetMessageBoxPresenter(&ProgramBoxes());
    const char* line = GetCommandLineA();
    theApp.m_lpCmdLine = line != nullptr ? AfterProgramName(line) : "";
    theApp.InitInstance();
    return 0;
}
