#include "app/compareapp.h"
#include "platform/process.h"

int main(int argc, char** argv)
{
    theApp.m_lpCmdLine = CommandLineFromArgs(argc, argv);
    theApp.InitInstance();
    return 0;
}
