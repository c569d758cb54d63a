#include "ui/backgroundjob.h"

#include <objbase.h>

#include <thread>

// The job (opening the help page) runs on a thread of its own: the shell may
// wait for the program it starts (a DDE server that is slow to answer), and
// the window goes on meanwhile. Its boxes reach the window's thread through
// the presenter.
void RunInBackground(CDialog* /*window*/, const std::function<void()>& job)
{
    std::thread([job] {
        // The shell's calls want an apartment on the thread that makes them.
        const HRESULT com =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        job();
        if (SUCCEEDED(com))
            CoUninitialize();
    }).detach();
}
