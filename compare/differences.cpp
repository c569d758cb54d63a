#include "compare/differences.h"

#include "compare/parting.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The scan looks at both files 16 bytes at a time: the gap of a range is at
// least as long, so two differing bytes of one block always belong to the
// same range, and only a block's first and last differing bytes matter.
constexpr std::size_t kBlock = 16;
static_assert(kRangeGap + 1 >= kBlock);
// Once this many equal bytes follow a difference, the scan goes back to
// comparing long stretches at once.
constexpr std::size_t kQuietStretch = 256;

// Bit i set where byte i of the two blocks differs.
unsigned DifferingBytes(const unsigned char* a, const unsigned char* b)
{
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFFu;
#else
    unsigned bits = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        bits |= static_cast<unsigned>(a[i] != b[i]) << i;
    return bits;
#endif
}

} // namespace

bool JoinsRange(const DifferenceRange& before, std::uint64_t start)
{
    return start - before.end - 1 <= kRangeGap;
}

void RangeScan::Scan(const unsigned char* a, const unsigned char* b, std::size_t count,
                     std::uint64_t offset)
{
    m_ranges.clear();
    m_differing = 0;
    m_a = a;
    m_b = b;
    m_count = count;
    m_offset = offset;
    m_headLength = std::min(kRangeBytes, count);
    std::memcpy(m_head1, a, m_headLength);
    std::memcpy(m_head2, b, m_headLength);
    std::size_t at = 0;
    while (at < count) {
        at += FirstDifference(a + at, b + at, count - at);
        std::size_t quiet = 0;
        for (; at + kBlock <= count && quiet < kQuietStretch; at += kBlock) {
            const unsigned bits = DifferingBytes(a + at, b + at);
            if (bits == 0) {
                quiet += kBlock;
                continue;
            }
            quiet = 0;
            Note(at + static_cast<std::size_t>(std::countr_zero(bits)),
                 at + 31 - static_cast<std::size_t>(std::countl_zero(bits)),
                 static_cast<unsigned>(std::popcount(bits)));
        }
        if (quiet < kQuietStretch) {
            // The last bytes, fewer than a block.
            for (; at < count; ++at) {
                if (a[at] != b[at])
                    Note(at, at, 1);
            }
        }
    }
}

void RangeScan::Note(std::size_t first, std::size_t last, unsigned count)
{
    m_differing += count;
    const std::uint64_t start = m_offset + first;
    if (!m_ranges.empty() && JoinsRange(m_ranges.back(), start)) {
        m_ranges.back().end = m_offset + last;
        return;
    }
    DifferenceRange range;
    range.start = start;
    range.end = m_offset + last;
    range.shown = std::min(kRangeBytes, m_count - first);
    std::memcpy(range.first, m_a + first, range.shown);
    std::memcpy(range.second, m_b + first, range.shown);
    m_ranges.push_back(range);
}

void RangeJoiner::Add(const RangeScan& stretch)
{
    m_differing += stretch.Differing();
    // A range that started near the last stretch's edge shows the bytes
    // this one starts with.
    if (m_isOpen && m_open.shown < kRangeBytes && m_open.start + m_open.shown == stretch.Offset()) {
        const std::size_t more = std::min(kRangeBytes - m_open.shown, stretch.HeadLength());
        std::memcpy(m_open.first + m_open.shown, stretch.Head1(), more);
        std::memcpy(m_open.second + m_open.shown, stretch.Head2(), more);
        m_open.shown += more;
    }
    for (const DifferenceRange& range : stretch.Ranges()) {
        if (m_isOpen && JoinsRange(m_open, range.start)) {
            m_open.end = range.end;
            continue;
        }
        Finish();
        m_open = range;
        m_isOpen = true;
    }
    // Nothing past the gap after the open range's end can join it, nor does
    // it wait for more of its bytes: out it goes.
    if (m_isOpen && !JoinsRange(m_open, stretch.Offset() + stretch.Length()))
        Finish();
}

void RangeJoiner::Finish()
{
    if (!m_isOpen)
        return;
    m_sink.OnRange(m_open);
    ++m_ranges;
    m_isOpen = false;
}
