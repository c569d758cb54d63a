#pragma once

#include <cstddef>
#include <cstdint>

// How the common length of two regular files is read and compared: by how
// many threads, and in what pieces.
struct ReadPlan
{
    // The threads that compare, the calling one among them.
    unsigned threads = 1;
    // What each thread reads of each file at a time, once the start is
    // behind it.
    std::size_t chunkSize = 256 * 1024;
    // The start, which the calling thread compares alone in reads that grow
    // from kFirstRead to chunkSize before any other thread starts: a
    // difference near the start costs little, and a small pair no thread.
    std::uint64_t soloLength = 0;
    // Where the files lie on one disk that seeks: the long runs in which the
    // system is asked to read each ahead, so that the head moves between
    // the two files once a run rather than once a chunk. 0 for none.
    std::uint64_t readAheadRun = 0;

    static constexpr std::size_t kFirstRead = 16 * 1024;
};

class CFile;

// The plan for comparing the first `length` bytes of two open regular files:
// more threads only where there is enough to share (a few MiB), up to the
// processors this process may use, with chunks that keep all threads'
// buffers within a few MiB together; long runs read ahead where both lie on
// one disk that seeks. What it asks of the system it asks only for such a
// length: a small pair costs nothing more.
ReadPlan PlanReads(std::uint64_t length, const CFile& first, const CFile& second);

// The planner in force: PlanReads, unless a test has put another in place.
using ReadPlanner = ReadPlan (*)(std::uint64_t length, const CFile& first, const CFile& second);
ReadPlanner& CurrentReadPlanner();
