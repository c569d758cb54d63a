#include "ui/backgroundjob.h"

#include <thread>

// The job's boxes reach the windows' thread through the module's presenter.
void RunInBackground(CDialog* /*window*/, const std::function<void()>& job)
{
    std::thread(job).detach();
}
