#include "compare/differences.h"

#include "compare/parting.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The scan looks at both files 64 bytes at a time, as a word of bits, one for
// each byte that differs. Within 16 bytes, two differing bytes always belong
// to one range (the gap is at least as long); within 64, they do unless the
// word holds a run of more equal bytes than the gap, which random bytes
// almost never do. Only such a word is looked into 16 bytes at a time.
constexpr std::size_t kWord = 64;
constexpr std::size_t kPiece = 16;
static_assert(kRangeGap + 1 >= kPiece);
// Once this many equal bytes follow a difference, the scan goes back to
// comparing long stretches at once.
constexpr std::size_t kQuietStretch = 256;

// Compares words of the two files, and counts the bytes they differ in as
// it goes: with the vector unit where there is one, which counts without an
// instruction that not every processor has.
class WordComparer
{
public:
    // Bit i set where byte i of the two words differs.
    std::uint64_t Differing(const unsigned char* a, const unsigned char* b)
    {
        ++m_words;
        return Piece(a, b) | Piece(a + 16, b + 16) << 16 | Piece(a + 32, b + 32) << 32 |
               Piece(a + 48, b + 48) << 48;
    }
    // The bytes that differed in all the words compared.
    std::uint64_t DifferingBytes() const
    {
#if defined(__SSE2__)
        alignas(16) std::uint64_t lanes[2];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), m_equal);
        return m_words * kWord - lanes[0] - lanes[1];
#else
        return m_differing;
#endif
    }

private:
    std::uint64_t Piece(const unsigned char* a, const unsigned char* b)
    {
#if defined(__SSE2__)
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const __m128i equal = _mm_cmpeq_epi8(x, y);
        m_equal = _mm_add_epi64(
            m_equal, _mm_sad_epu8(_mm_and_si128(equal, _mm_set1_epi8(1)), _mm_setzero_si128()));
        return ~static_cast<std::uint64_t>(_mm_movemask_epi8(equal)) & 0xFFFF;
#else
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < kPiece; ++i)
            bits |= static_cast<std::uint64_t>(a[i] != b[i]) << i;
        m_differing += static_cast<std::uint64_t>(std::popcount(bits));
        return bits;
#endif
    }

    std::uint64_t m_words = 0;
#if defined(__SSE2__)
    __m128i m_equal = _mm_setzero_si128();
#else
    std::uint64_t m_differing = 0;
#endif
};

// Whether the word holds a run of more than kRangeGap equal bytes.
bool HoldsAGap(std::uint64_t bits)
{
    static_assert(kRangeGap == 16);
    const std::uint64_t equal = ~bits;
    std::uint64_t run = equal & (equal >> 1); // 2 equal bytes from here
    run &= run >> 2;                          // 4
    run &= run >> 4;                          // 8
    run &= run >> 8;                          // 16
    return (run & (equal >> 16)) != 0;        // 17
}

} // namespace

void RangeScan::Scan(const unsigned char* a, const unsigned char* b, std::size_t count,
                     std::uint64_t offset)
{
    m_ranges.clear();
    m_a = a;
    m_b = b;
    m_count = count;
    m_offset = offset;
    m_headLength = std::min(kRangeBytes, count);
    std::memcpy(m_head1, a, m_headLength);
    std::memcpy(m_head2, b, m_headLength);
    // The range being built: where its last differing byte stands so far.
    constexpr std::size_t kNone = ~std::size_t{0};
    std::size_t end = kNone;
    std::uint64_t differing = 0;
    // Differing bytes from `first` to `last`, all of one range.
    const auto note = [&](std::size_t first, std::size_t last) {
        if (end == kNone || !WithinGap(end, first)) {
            if (end != kNone)
                m_ranges.back().end = offset + end;
            StartRange(first);
        }
        end = last;
    };
    const auto noteBits = [&](std::size_t at, std::uint64_t bits) {
        note(at + static_cast<std::size_t>(std::countr_zero(bits)),
             at + 63 - static_cast<std::size_t>(std::countl_zero(bits)));
    };
    WordComparer words;
    std::size_t at = 0;
    while (at < count) {
        at += FirstDifference(a + at, b + at, count - at);
        std::size_t quiet = 0;
        for (; at + kWord <= count && quiet < kQuietStretch; at += kWord) {
            const std::uint64_t bits = words.Differing(a + at, b + at);
            if (bits == 0) {
                quiet += kWord;
            } else if (!HoldsAGap(bits)) {
                quiet = 0;
                noteBits(at, bits);
            } else {
                quiet = 0;
                for (std::size_t piece = 0; piece < kWord; piece += kPiece) {
                    if (const std::uint64_t part = (bits >> piece) & 0xFFFF)
                        noteBits(at + piece, part);
                }
            }
        }
        if (quiet < kQuietStretch) {
            // The last bytes, fewer than a word.
            for (; at < count; ++at) {
                if (a[at] != b[at]) {
                    note(at, at);
                    ++differing;
                }
            }
        }
    }
    if (end != kNone)
        m_ranges.back().end = offset + end;
    m_differing = differing + words.DifferingBytes();
}

void RangeScan::StartRange(std::size_t first)
{
    DifferenceRange range;
    range.start = range.end = m_offset + first;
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
        if (m_isOpen && m_open.Joins(range.start)) {
            m_open.end = range.end;
            continue;
        }
        Finish();
        m_open = range;
        m_isOpen = true;
    }
    // Nothing past the gap after the open range's end can join it, nor does
    // it wait for more of its bytes: out it goes.
    if (m_isOpen && !m_open.Joins(stretch.Offset() + stretch.Length()))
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
