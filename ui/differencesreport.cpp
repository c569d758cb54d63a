/*
 * Gathers the ranges of a scan in bounded memory and turns them into a summary, a table and the
 * cells of a picture. Add runs for each range during the scan and marks it on a fine grid whose
 * span doubles as needed. TakeSummary has to follow the last Add: it projects that grid onto the
 * picture's cells, which takes the files' lengths. The text methods read what these two left
 * behind and change nothing.
 */
#include "ui/differencesreport.h"

#include "compare/details.h"
#include "platform/text.h"
#include "platform/translation.h"
#include "ui/sizetext.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

std::string HexBytes(const unsigned char* bytes, std::size_t count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

std::string Hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%" PRIX64, value);
    return text;
}

// The columns `text` takes in a fixed-pitch font: a column for each
// character, two for the wide ones of Japanese and Chinese.
std::size_t Columns(const std::string& text)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The text is taken as UTF-8, where the first byte tells how many bytes the character has.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's share of the code: for three bytes 0x3F >> 2 is 0x0F. E5
        // AD 97 gives 5, then 0x16D, then 0x5B57, which is in a wide range and takes two columns.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition keeps a character cut off at the end of the text from being read
        // past it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool wide =
            (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
            (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
            (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x20000;
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

std::string Padded(const std::string& text, std::size_t width)
{
    const std::size_t columns = Columns(text);
    // Compared first, because width - columns is unsigned and would wrap for a text wider than its
    // column.
    return columns >= width ? text : text + std::string(width - columns, ' ');
}

// The whole per cents of `at` in `length`: rounded down for a start, up for
// an end.
unsigned Percent(std::uint64_t at, std::uint64_t length, bool up)
{
    if (length == 0)
        return 0;
    // In 128 bits, since a large offset times 100 can exceed 64. For byte 1 of 1000 the quotient
    // is 0 with a remainder, so a start gives 0 and an end 1.
    const auto scaled = static_cast<unsigned __int128>(at) * 100;
    const auto whole = static_cast<unsigned>(scaled / length);
    return up && scaled % length != 0 ? whole + 1 : whole;
}

} // namespace

void CDifferencesReport::Add(const DifferenceRange& range)
{
    // A range past the limit is still marked, so the picture shows what the list leaves out.
    if (m_listed.size() < kListedRanges)
        m_listed.push_back(range);
    Mark(range.start, range.end);
}

void CDifferencesReport::Mark(std::uint64_t start, std::uint64_t end)
{
    // Past the span: each fine cell covers twice as much, until it holds it.
    while (end >= m_span) {
        // Halves the grid in place: cell i reads cells 2i and 2i + 1 before either is overwritten.
        // A pair with one mark stays marked, so no difference is lost, only its place gets
        // coarser.
        for (std::size_t i = 0; i < kFineCells / 2; ++i)
            m_fine[i] = m_fine[2 * i] || m_fine[2 * i + 1];
        // The upper half now stands for bytes beyond the old span, so its old marks must go.
        std::fill(m_fine.begin() + kFineCells / 2, m_fine.end(), false);
        m_span *= 2;
    }
    // Divides evenly, as the span starts at kFineCells and only doubles. With `end` at 10000 the
    // span grows from 4096 to 16384, a cell covers 4 bytes, and the last cell marked is 2500;
    // `end` itself counts as inside.
    const std::uint64_t cell = m_span / kFineCells;
    for (std::uint64_t i = start / cell; i <= end / cell; ++i)
        m_fine[static_cast<std::size_t>(i)] = true;
}

void CDifferencesReport::TakeSummary(const DifferenceSummary& summary)
{
    m_summary = summary;
    const std::uint64_t length = std::max(summary.length1, summary.length2);
    // Two empty files leave the picture all Equal; the return below also keeps the divisions by
    // `length` from dividing by zero.
    std::fill(m_cells.begin(), m_cells.end(), Equal);
    if (length == 0)
        return;
    // The picture's cell j stands for the bytes from j * length / kCells to
    // (j + 1) * length / kCells, fractions of a byte where the files are
    // short: the cells of the bytes from `at` on, and of those before `end`.
    const auto cellOf = [&](std::uint64_t at) {
        // Rounds down, while cellsBefore rounds up, so even a single byte gets at least one cell.
        // With a length of 4, byte 1 fills cells 64 to 127: cellOf(1) is 64 and cellsBefore(2) is
        // 128.
        return static_cast<std::size_t>(static_cast<unsigned __int128>(at) * kCells / length);
    };
    const auto cellsBefore = [&](std::uint64_t end) {
        const auto scaled = static_cast<unsigned __int128>(end) * kCells;
        return static_cast<std::size_t>((scaled + length - 1) / length);
    };
    const std::uint64_t fine = m_span / kFineCells;
    for (std::size_t i = 0; i < kFineCells; ++i) {
        if (!m_fine[i] || i * fine >= length)
            continue;
        // The last fine cell may reach past the files' end; without this limit the loop would
        // write past the last of the kCells cells.
        const std::uint64_t end = std::min<std::uint64_t>((i + 1) * fine, length);
        for (std::size_t j = cellOf(i * fine); j < cellsBefore(end); ++j)
            m_cells[j] = Differs;
    }
    if (summary.compared < length) {
        for (std::size_t j = cellOf(summary.compared); j < kCells; ++j) {
            // A cell where shared bytes differ keeps that mark, even when the longer file's extra
            // bytes begin in it.
            if (m_cells[j] == Equal)
                m_cells[j] = OnlyInTheLonger;
        }
    }
}

std::string CDifferencesReport::SummaryText() const
{
    const DifferenceSummary& s = m_summary;
    // TRANSLATORS: the bytes that differ, of how many compared, and their share.
    std::string text =
        FormatText(Tr("Differing bytes: %s of %s compared (%s)"),
                   {GroupedNumber(s.differing), GroupedNumber(s.compared),
                    ShareText(s.differing, s.compared, TrC("decimal separator", "."))}) +
        "\n" + FormatText(Tr("Ranges: %s"), {GroupedNumber(s.ranges)});
    if (s.length1 != s.length2) {
        const bool first = s.length1 > s.length2;
        const std::uint64_t more = first ? s.length1 - s.length2 : s.length2 - s.length1;
        // TRANSLATORS: "File 2 is longer, by 4 bytes."
        text += "\n" + FormatText(TrN("File %s is longer, by %s byte.",
                                      "File %s is longer, by %s bytes.", more),
                                  {std::to_string(first ? 1 : 2), GroupedNumber(more)});
    }
    return text;
}

std::string CDifferencesReport::ListText() const
{
    struct Row
    {
        std::string number, byte, offset, length, first, second;
    };
    // TRANSLATORS: the list's column heads, in a fixed-pitch font.
    std::vector<Row> rows = {{TrC("column", "Range"), TrC("column", "Byte"),
                              TrC("column", "Offset"), TrC("column", "Length"),
                              TrC("column", "File 1"), TrC("column", "File 2")}};
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const DifferenceRange& range = m_listed[i];
        rows.push_back({GroupedNumber(i + 1), GroupedNumber(range.start + 1), Hex(range.start),
                        GroupedNumber(range.Length()), HexBytes(range.first, range.shown),
                        HexBytes(range.second, range.shown)});
    }
    // Five widths for six columns: the last one ends the line and needs no padding. The heads are
    // measured with the rows, since a translated head can be wider than the figures below it.
    std::size_t widths[5] = {};
    for (const Row& row : rows) {
        const std::string* cells[] = {&row.number, &row.byte, &row.offset, &row.length, &row.first};
        for (std::size_t c = 0; c < 5; ++c)
            widths[c] = std::max(widths[c], Columns(*cells[c]));
    }
    std::string text;
    for (const Row& row : rows) {
        // The 2 added leaves two blanks after even the widest entry.
        text += Padded(row.number, widths[0] + 2) + Padded(row.byte, widths[1] + 2) +
                Padded(row.offset, widths[2] + 2) + Padded(row.length, widths[3] + 2) +
                Padded(row.first, widths[4] + 2) + row.second + "\n";
    }
    // With 1200 ranges found and 1000 listed, the line speaks of 200 more.
    if (m_summary.ranges > m_listed.size()) {
        const std::uint64_t more = m_summary.ranges - m_listed.size();
        text += FormatText(TrN("... and %s more range, in the picture above.",
                               "... and %s more ranges, in the picture above.", more),
                           {GroupedNumber(more)}) +
                "\n";
    }
    return text;
}

std::string CDifferencesReport::PictureText() const
{
    const std::uint64_t length = std::max(m_summary.length1, m_summary.length2);
    std::string parts;
    std::string longer;
    for (std::size_t j = 0; j < kCells;) {
        const Cell kind = m_cells[j];
        std::size_t end = j;
        // Takes in a whole run of like cells, so neighbours are told as one span; `end` is the
        // first cell after it.
        while (end < kCells && m_cells[end] == kind)
            ++end;
        // With a length of 1000, cell 128 alone starts at byte 500 and ends at 503, which gives
        // "50-51%". A run up to the last cell ends at 100 outright.
        const unsigned from = Percent(j * length / kCells, length, false);
        const unsigned to = end == kCells ? 100 : Percent(end * length / kCells, length, true);
        const std::string span = std::to_string(from) + "-" + std::to_string(to) + "%";
        if (kind == Differs)
            parts += (parts.empty() ? "" : ", ") + span;
        else if (kind == OnlyInTheLonger)
            longer = span;
        // Runs of Equal cells add nothing to the text; they are just stepped over here.
        j = end;
    }
    // TRANSLATORS: the parts are spans of the length in per cent: "0-1%, 50-51%".
    std::string text =
        parts.empty() ? std::string(Tr("No byte differs in the length both files have."))
                      : FormatText(Tr("Bytes differ in these parts of the length: %s."), {parts});
    if (!longer.empty()) {
        text += " " +
                FormatText(Tr("Only File %s goes on, over %s."),
                           {std::to_string(m_summary.length1 > m_summary.length2 ? 1 : 2), longer});
    }
    return text;
}

std::string CDifferencesReport::CopiedText() const
{
    // The list is the same shortened one the window shows, with its closing count of further
    // ranges.
    return SummaryText() + "\n\n" + ListText();
}
