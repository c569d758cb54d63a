// The differences window's report: what it says of a scan's ranges in words,
// in its list and in its picture.

#include "ui/differencesreport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

DifferenceRange Range(std::uint64_t start, std::uint64_t end, std::size_t shown = 0)
{
    DifferenceRange range;
    range.start = start;
    range.end = end;
    range.shown = shown;
    for (std::size_t i = 0; i < shown; ++i) {
        range.first[i] = static_cast<unsigned char>(0xA0 + i);
        range.second[i] = static_cast<unsigned char>(0x0B + i);
    }
    return range;
}

struct Scan
{
    std::vector<DifferenceRange> ranges;
    std::uint64_t length1;
    std::uint64_t length2;
};

CDifferencesReport Report(const Scan& scan)
{
    CDifferencesReport report;
    DifferenceSummary summary;
    for (const DifferenceRange& range : scan.ranges) {
        report.Add(range);
        summary.differing += range.Length();
        ++summary.ranges;
    }
    summary.length1 = scan.length1;
    summary.length2 = scan.length2;
    summary.compared = std::min(scan.length1, scan.length2);
    report.TakeSummary(summary);
    return report;
}

std::string Cells(const CDifferencesReport& report)
{
    std::string cells;
    for (const CDifferencesReport::Cell cell : report.Cells())
        cells += ".xo"[cell];
    return cells;
}

} // namespace

TEST(DifferencesReport, WordsListAndPictureOfAFewRanges)
{
    // 1 MiB in each file: a picture cell is 4 KiB.
    const CDifferencesReport report = Report(
        {{Range(0, 0, 8), Range(5000, 5010, 8), Range(1048575, 1048575, 1)}, 1048576, 1048580});
    EXPECT_EQ(report.SummaryText(), "Differing bytes: 13 of 1,048,576 compared (<0.01%)\n"
                                    "Ranges: 3\n"
                                    "File 2 is longer, by 4 bytes.");
    EXPECT_EQ(
        report.ListText(),
        "Range  Byte       Offset   Length  File 1                   File 2\n"
        "1      1          0x0      1       A0 A1 A2 A3 A4 A5 A6 A7  0B 0C 0D 0E 0F 10 11 12\n"
        "2      5,001      0x1388   11      A0 A1 A2 A3 A4 A5 A6 A7  0B 0C 0D 0E 0F 10 11 12\n"
        "3      1,048,576  0xFFFFF  1       A0                       0B\n");
    // The 4 bytes past the shorter end are in the last cell, with a
    // difference: only the cells of the differences are marked.
    std::string cells(256, '.');
    cells[0] = cells[1] = cells[255] = 'x';
    EXPECT_EQ(Cells(report), cells);
    EXPECT_EQ(report.PictureText(), "Bytes differ in these parts of the length: 0-1%, 99-100%.");
    EXPECT_EQ(report.CopiedText(), report.SummaryText() + "\n\n" + report.ListText());
}

TEST(DifferencesReport, TheLongerFileGoesOnInThePicture)
{
    const CDifferencesReport equalPart = Report({{}, 3000, 1000});
    EXPECT_EQ(equalPart.SummaryText(), "Differing bytes: 0 of 1,000 compared (0%)\n"
                                       "Ranges: 0\n"
                                       "File 1 is longer, by 2,000 bytes.");
    const std::string cells = Cells(equalPart);
    EXPECT_EQ(cells.find_first_not_of('.'), 85u); // 1000 of 3000 bytes: a third
    EXPECT_EQ(cells.find_first_not_of('o', 86), std::string::npos);
    EXPECT_EQ(equalPart.PictureText(),
              "No byte differs in the length both files have. Only File 1 goes on, over 33-100%.");

    const CDifferencesReport oneByte = Report({{Range(1, 1, 1)}, 2, 3});
    EXPECT_NE(oneByte.SummaryText().find("File 2 is longer, by 1 byte."), std::string::npos);
}

TEST(DifferencesReport, ManyRangesAreCountedPastTheList)
{
    Scan scan{{}, 40000, 40000};
    for (std::uint64_t i = 0; i < CDifferencesReport::kListedRanges + 2; ++i)
        scan.ranges.push_back(Range(i * 20, i * 20, 1));
    const CDifferencesReport report = Report(scan);
    EXPECT_EQ(report.ListedRanges().size(), CDifferencesReport::kListedRanges);
    const std::string list = report.ListText();
    EXPECT_NE(list.find("\n1,000  "), std::string::npos);
    EXPECT_EQ(list.find("\n1,001  "), std::string::npos);
    EXPECT_TRUE(list.ends_with("... and 2 more ranges, in the picture above.\n")) << list;
    // The unlisted ones are in the picture: 1002 ranges 20 bytes apart reach
    // half of the length.
    const std::string cells = Cells(report);
    EXPECT_EQ(cells.find_first_not_of('x'), 129u);
}

// However large the files and wherever the ranges lie, each range's cells are
// marked, and a marked cell has a range in it or beside it: the picture is
// drawn from a record that halves its detail as ranges lie further out.
TEST(DifferencesReport, ThePictureMissesNoRangeAndMarksOnlyBesideOne)
{
    std::mt19937_64 random(7);
    for (int round = 0; round < 200; ++round) {
        const std::uint64_t length =
            1 + random() % (std::uint64_t{1} << (10 + static_cast<int>(random() % 30)));
        Scan scan{{}, length, length};
        std::vector<std::uint64_t> starts;
        const int count = static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i)
            starts.push_back(random() % length);
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::uint64_t room = (i + 1 < starts.size() ? starts[i + 1] : length) - starts[i];
            scan.ranges.push_back(
                Range(starts[i], starts[i] + random() % std::min<std::uint64_t>(room, 64)));
        }
        const CDifferencesReport report = Report(scan);
        // The cells whose share of the length has some of the range's bytes.
        const auto firstCell = [&](std::uint64_t at) {
            return static_cast<std::size_t>(static_cast<unsigned __int128>(at) * 256 / length);
        };
        const auto endCell = [&](std::uint64_t end) {
            return static_cast<std::size_t>(
                (static_cast<unsigned __int128>(end) * 256 + length - 1) / length);
        };
        std::vector<bool> near(256);
        for (const DifferenceRange& range : scan.ranges) {
            for (std::size_t j = firstCell(range.start); j < endCell(range.end + 1); ++j) {
                EXPECT_EQ(report.Cells()[j], CDifferencesReport::Differs)
                    << "length " << length << " range at " << range.start << " cell " << j;
                near[j] = true;
                if (j > 0)
                    near[j - 1] = true;
                if (j < 255)
                    near[j + 1] = true;
            }
        }
        for (std::size_t j = 0; j < 256; ++j) {
            EXPECT_TRUE(report.Cells()[j] != CDifferencesReport::Differs || near[j])
                << "length " << length << " cell " << j;
        }
    }
}
