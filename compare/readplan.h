#pragma once

#include <cstddef>
#include <cstdint>

class CFile;

// How the common length of two regular files is read and compared past its
// start: by how many threads, in what pieces.
struct ReadPlan
{
    // The threads that compare, the calling one among them.
    unsigned threads = 1;
    // What each thread reads of each file at a time.
    std::size_t chunkSize = 256 * 1024;
    // Where the files lie on one disk that seeks: the long runs in which the
    // system is asked to read each ahead, so that the head moves between
    // the two files once a run rather than once a chunk. 0 for none.
    std::uint64_t readAheadRun = 0;
};

// Decides how a pair is read, in two steps, so that a small pair, or one
// that differs near its start, pays nothing for the second.
class ReadPlanner
{
public:
    virtual ~ReadPlanner() = default;

    // The start of the common `length` that the calling thread compares
    // alone, in reads that grow from kFirstRead to kLargestFirst: all of a
    // pair too small to share.
    virtual std::uint64_t SoloLength(std::uint64_t length) const;
    // How the rest is read, asked once the start is compared: more threads
    // only where there is enough to share (a few MiB), up to the processors
    // this process may use, with chunks that keep all threads' buffers within
    // a few MiB together; long runs read ahead where both files lie on one
    // disk that seeks.
    virtual ReadPlan PlanRest(std::uint64_t length, const CFile& first, const CFile& second) const;

    static constexpr std::size_t kFirstRead = 16 * 1024;
    static constexpr std::size_t kLargestFirst = 256 * 1024;
};

// The planner in force: the one above, unless a test has put another in place.
const ReadPlanner*& CurrentReadPlanner();
