#pragma once

#include <memory>
#include <string>

class ScopedSysCalls;

// The host's error numbers (errno values on Linux, GetLastError values on
// Windows) for the failures the tests put in place.
struct HostErrors
{
    long notFound;
    long accessDenied;
    long tooManyOpenFiles;
    long hardIO;
    long lockViolation;
    // One that stands for no condition the host translates.
    long unknown;
};
extern const HostErrors kHostErrors;

// Puts failures in place of the host's file calls for its scope; the real
// calls return after. One at a time.
class FileFaults
{
public:
    FileFaults();
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Opening `path`, exactly as passed, fails with the host's `osError`.
    void FailOpen(const std::string& path, long osError);
    // Each read hands over at most 4096 bytes; after `reads` of them, every
    // read fails with the host's `osError`.
    void FailReadsAfter(int reads, long osError);
    // Every read raises a failure from outside the platform's family.
    void ThrowFromReads();
    // The system shows `views` windows of files in memory, then no more: the
    // rest is read. (Where files are only read, nothing changes.)
    void RefuseViewsAfter(int views);

private:
    std::unique_ptr<ScopedSysCalls> m_scope;
};

// What the failing calls do, and each host's part: its failing open and read
// put in the table in force.
struct FaultPlan
{
    std::string failingPath;
    long openError = 0;
    int readsLeft = 0;
    long readError = 0;
    bool throwFromReads = false;
    int viewsLeft = 0;
};
extern FaultPlan g_faultPlan;
void PutFailingOpenInPlace();
void PutFailingReadInPlace();
void PutViewRefusalInPlace();
