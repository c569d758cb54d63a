/*
 * Records the wanted failure in the one global plan, then has the host's part put its failing
 * calls in the table; the saved scope puts the real ones back.
 */
#include "tests/support/filefaults.h"

#include "tests/support/fakesys.h"

FaultPlan g_faultPlan;

FileFaults::FileFaults() : m_scope(std::make_unique<ScopedSysCalls>())
{
    g_faultPlan = {};
}

// Defined here because unique_ptr needs ScopedSysCalls complete to delete it.
FileFaults::~FileFaults() = default;

void FileFaults::FailOpen(const std::string& path, long osError)
{
    g_faultPlan.failingPath = path;
    g_faultPlan.openError = osError;
    PutFailingOpenInPlace();
}

void FileFaults::FailReadsAfter(int reads, long osError)
{
    g_faultPlan.readsLeft = reads;
    g_faultPlan.readError = osError;
    PutFailingReadInPlace();
}

void FileFaults::RefuseViewsAfter(int views)
{
    g_faultPlan.viewsLeft = views;
    PutViewRefusalInPlace();
}

void FileFaults::ThrowFromReads()
{
    g_faultPlan.throwFromReads = true;
    PutFailingReadInPlace();
}
