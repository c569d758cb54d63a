#include "app/compareapp.h"
#include "platform/process.h"

#include <windows.h>

// The command line is the one Windows hands over: the text after the
// program's name, with the blanks after the name skipped.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int)
{
    InitProcess();
    theApp.m_lpCmdLine = lpCmdLine != nullptr ? lpCmdLine : "";
    theApp.InitInstance();
    return 0;
}
