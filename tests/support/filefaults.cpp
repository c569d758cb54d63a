/*
 * Turns a test's request for a failure into state that the host's replacement calls act on.
 * Construction saves the table of system calls and clears g_faultPlan; a request then writes its
 * part of the plan and has the host's code put its functions into the table. The plan is written
 * first because those functions consult it on every call. Destruction restores the table but
 * leaves the plan filled, which is why the constructor clears it.
 */
#include "tests/support/filefaults.h"

#include "tests/support/fakesys.h"

FaultPlan g_faultPlan;

FileFaults::FileFaults() : m_scope(std::make_unique<ScopedSysCalls>())
{
    g_faultPlan.failingPath.clear();
    g_faultPlan.openError = 0;
    g_faultPlan.readsLeft = 0;
    g_faultPlan.readError = 0;
    g_faultPlan.throwFromReads = false;
    g_faultPlan.readFailingPath.clear();
    g_faultPlan.failingOffset = 0;
    g_faultPlan.delayedFrom = 0;
    g_faultPlan.delayedTo = 0;
    g_faultPlan.delay = 0;
    g_faultPlan.understatedPath.clear();
    g_faultPlan.shortBy = 0;
}

// Defined here because unique_ptr needs the complete ScopedSysCalls to delete it, and the header
// only declares that class.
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

void FileFaults::FailReadsAt(const std::string& path, std::uint64_t offset, long osError)
{
    g_faultPlan.readFailingPath = path;
    g_faultPlan.failingOffset = offset;
    g_faultPlan.readError = osError;
    PutFailingReadAtInPlace();
}

void FileFaults::DelayReads(std::uint64_t from, std::uint64_t to, int milliseconds)
{
    g_faultPlan.delayedFrom = from;
    g_faultPlan.delayedTo = to;
    g_faultPlan.delay = milliseconds;
    PutDelayedReadsInPlace();
}

void FileFaults::UnderstateSize(const std::string& path, std::uint64_t shortBy)
{
    g_faultPlan.understatedPath = path;
    g_faultPlan.shortBy = shortBy;
    PutUnderstatedSizeInPlace();
}

// The replacement read tests this flag before the count, so the very first read throws even though
// readsLeft is 0.
void FileFaults::ThrowFromReads()
{
    g_faultPlan.throwFromReads = true;
    PutFailingReadInPlace();
}
