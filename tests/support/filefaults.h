#pragma once

#include <atomic>
#include <cstdint>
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
// calls return after. One at a time, but for reads at offsets, which may be
// slow and fail at once.
class FileFaults
{
public:
    FileFaults();
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Opening `path`, exactly as passed, fails with the host's `osError`.
    void FailOpen(const std::string& path, long osError);
    // Each read hands over at most 4096 bytes; after `reads` of them (of
    // either file, in whichever order they come), every read fails with the
    // host's `osError`.
    void FailReadsAfter(int reads, long osError);
    // A read of the file `path` at an offset fails with the host's `osError`
    // where it would hand over the byte at `offset`; every other read goes
    // on, each handing over at most 4096 bytes.
    void FailReadsAt(const std::string& path, std::uint64_t offset, long osError);
    // Reads at offsets from `from` to before `to` wait `milliseconds` first:
    // the chunks there come in last, after those that follow them.
    void DelayReads(std::uint64_t from, std::uint64_t to, int milliseconds);
    // Every read raises a failure from outside the platform's family.
    void ThrowFromReads();
    // The system says the size of the file `path` is `shortBy` bytes less
    // than it is; what reads hand over is the whole file.
    void UnderstateSize(const std::string& path, std::uint64_t shortBy);

private:
    std::unique_ptr<ScopedSysCalls> m_scope;
};

// What the failing calls do, and each host's part: its failing open and read
// put in the table in force.
struct FaultPlan
{
    std::string failingPath;
    long openError = 0;
    std::atomic<int> readsLeft = 0;
    long readError = 0;
    bool throwFromReads = false;
    // Reads of this file fail where they would hand over this byte.
    std::string readFailingPath;
    std::uint64_t failingOffset = 0;
    // Reads at offsets from delayedFrom to before delayedTo wait this long.
    std::uint64_t delayedFrom = 0;
    std::uint64_t delayedTo = 0;
    int delay = 0;
    // The size the system tells of this file is this much short.
    std::string understatedPath;
    std::uint64_t shortBy = 0;
};
extern FaultPlan g_faultPlan;
void PutFailingOpenInPlace();
void PutFailingReadInPlace();
void PutFailingReadAtInPlace();
void PutUnderstatedSizeInPlace();
void PutDelayedReadsInPlace();
