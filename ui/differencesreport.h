#pragma once

#include "compare/differences.h"

#include <cstdint>
#include <string>
#include <vector>

// Every difference of two files as the window reports it: collected from the
// scan as it goes, in bounded memory however many ranges there are, and
// told in words, in a list and in a picture.
class CDifferencesReport
{
public:
    // The ranges kept whole, for the list; the rest are counted.
    static constexpr std::size_t kListedRanges = 1000;
    // The cells of the picture: a strip that stands for the whole length of
    // the longer file.
    static constexpr std::size_t kCells = 256;

    enum Cell : std::uint8_t
    {
        Equal = 0,
        // Some differing byte lies in it.
        Differs = 1,
        // Past the shorter file's end: only the longer file has these bytes.
        OnlyInTheLonger = 2,
    };

    // A range the scan found, in the files' order.
    void Add(const DifferenceRange& range);
    // The scan is over: what it found of the files as a whole.
    void TakeSummary(const DifferenceSummary& summary);

    const DifferenceSummary& Summary() const { return m_summary; }
    const std::vector<DifferenceRange>& ListedRanges() const { return m_listed; }
    const std::vector<Cell>& Cells() const { return m_cells; }

    // "Differing bytes: 1,234 of 70,000 compared (0.02%)", the ranges, and
    // which file is longer, by how much: a line each.
    std::string SummaryText() const;
    // The ranges in a table of columns, one a line, for a fixed-pitch font:
    // each range's number, its first byte counted from 1, its offset from 0
    // in hexadecimal, its length, and the bytes of each file at its start;
    // then how many more there are than the table holds.
    std::string ListText() const;
    // What the picture shows, in words, for a screen reader: the parts of
    // the length where bytes differ, and where only the longer file goes on.
    std::string PictureText() const;
    // The summary and the list, as the clipboard takes them.
    std::string CopiedText() const;

private:
    // Marks the fine cells that the bytes from `start` to `end` lie in,
    // making each cell cover more once the bytes lie past what they cover.
    void Mark(std::uint64_t start, std::uint64_t end);

    std::vector<DifferenceRange> m_listed;
    // Finer cells than the picture's, over a span that doubles as ranges lie
    // past it, from a byte a cell on: the picture's cells are made from them
    // once the length is known, each fine cell an eighth of a picture's cell
    // at most.
    static constexpr std::size_t kFineCells = 4096;
    std::vector<bool> m_fine = std::vector<bool>(kFineCells);
    std::uint64_t m_span = kFineCells;
    DifferenceSummary m_summary;
    std::vector<Cell> m_cells = std::vector<Cell>(kCells, Equal);
};
