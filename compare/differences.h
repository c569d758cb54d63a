#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every difference of two files, grouped in ranges.
//
// Two differing bytes belong to one range when no more than kRangeGap equal
// bytes stand between them: differences closer together than one line of a
// hex dump are one change to the eye (a rewritten record, a field whose
// bytes partly stay), and a run of random bytes, where about one byte in 256
// matches by chance, is one range rather than hundreds.
constexpr std::uint64_t kRangeGap = 16;
// The bytes of each file a range shows at its start.
constexpr std::size_t kRangeBytes = 8;

// Whether a differing byte at `next` belongs to the range whose last
// differing byte stands at `last`, before it.
constexpr bool WithinGap(std::uint64_t last, std::uint64_t next)
{
    return next - last - 1 <= kRangeGap;
}

struct DifferenceRange
{
    // The offsets of its first and last differing bytes.
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    // Each file's bytes from its start: `shown` of them, fewer than
    // kRangeBytes only where the shorter file ends first.
    unsigned char first[kRangeBytes] = {};
    unsigned char second[kRangeBytes] = {};
    std::size_t shown = 0;

    std::uint64_t Length() const { return end - start + 1; }
    // Whether a differing byte at `next`, past it, belongs to it.
    bool Joins(std::uint64_t next) const { return WithinGap(end, next); }
};

// What a scan of two whole files found.
struct DifferenceSummary
{
    // The differing bytes and their ranges, in the length both files have.
    std::uint64_t differing = 0;
    std::uint64_t ranges = 0;
    // That common length, and each file's length as read.
    std::uint64_t compared = 0;
    std::uint64_t length1 = 0;
    std::uint64_t length2 = 0;
};

// Receives the ranges of a scan one at a time, first to last, from whichever
// of the scan's threads has them.
class DifferenceSink
{
public:
    virtual ~DifferenceSink() = default;
    virtual void OnRange(const DifferenceRange& range) = 0;
};

// The ranges of one stretch of both files, first to last, and its differing
// bytes: a range that runs on past the stretch's edge ends at its last
// differing byte in it, and one that starts near the edge shows the bytes
// the stretch has of it, for RangeJoiner to join and fill from what follows.
class RangeScan
{
public:
    // Scans `count` bytes of each, which stand at `offset` in the files.
    void Scan(const unsigned char* a, const unsigned char* b, std::size_t count,
              std::uint64_t offset);

    const std::vector<DifferenceRange>& Ranges() const { return m_ranges; }
    std::uint64_t Differing() const { return m_differing; }
    // Where the stretch starts in the files, how long it is, and its first
    // bytes of each.
    std::uint64_t Offset() const { return m_offset; }
    std::size_t Length() const { return m_count; }
    std::size_t HeadLength() const { return m_headLength; }
    const unsigned char* Head1() const { return m_head1; }
    const unsigned char* Head2() const { return m_head2; }

private:
    // A new range, whose first differing byte stands at `first` in the
    // stretch.
    void StartRange(std::size_t first);

    const unsigned char* m_a = nullptr;
    const unsigned char* m_b = nullptr;
    std::size_t m_count = 0;
    std::uint64_t m_offset = 0;
    std::vector<DifferenceRange> m_ranges;
    std::uint64_t m_differing = 0;
    unsigned char m_head1[kRangeBytes] = {};
    unsigned char m_head2[kRangeBytes] = {};
    std::size_t m_headLength = 0;
};

// Puts the ranges of successive stretches together in the files' order: a
// range the gap joins to the one before becomes part of it, and a range that
// started near a stretch's edge shows its bytes from the next; each range
// that nothing more can join goes to the sink.
class RangeJoiner
{
public:
    explicit RangeJoiner(DifferenceSink& sink) : m_sink(sink) {}

    void Add(const RangeScan& stretch);
    // Sends the range still open, if any.
    void Finish();

    std::uint64_t Ranges() const { return m_ranges; }
    std::uint64_t Differing() const { return m_differing; }

private:
    DifferenceSink& m_sink;
    DifferenceRange m_open;
    bool m_isOpen = false;
    std::uint64_t m_ranges = 0;
    std::uint64_t m_differing = 0;
};
