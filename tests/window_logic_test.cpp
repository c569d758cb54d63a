// The window logic that needs no window: the names a command line puts into
// the fields, and the progress window's words. Run on both hosts.

#include "ui/fieldscanner.h"
#include "ui/sizetext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(FieldScanner, SplitsTheLineIntoAtMostTwoNames)
{
    using Names = std::vector<std::string>;
    struct
    {
        const char* line;
        Names names;
    } cases[] = {
        {"", {}},
        {" \t\r\n", {}},
        {"a", {"a"}},
        {"a b c", {"a", "b"}},
        {"\"x y\" \"z w\"", {"x y", "z w"}},
        {"\"a\"b", {"a", "b"}},
        {"a\"b c\"", {"a", "b"}},
        {"\"\" b", {"", "b"}},
        {"a \"\"", {"a", ""}},
        {"\"a b", {"a b"}},
        {"a   \"b\"", {"a", "b"}},
        {"a\tb", {"a\tb"}},
        {"/err a", {"/err", "a"}},
        {"a  \t \r\n", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanFileFields(c.line), c.names) << c.line;
}

TEST(ProgressTexts, AmountsRatesAndTimes)
{
    const std::uint64_t GiB = 1ull << 30;
    struct
    {
        std::string shown;
        const char* expected;
    } cases[] = {
        {ByteSizeText(0), "0 bytes"},
        {ByteSizeText(1023), "1023 bytes"},
        {ByteSizeText(1024), "1.0 KiB"},
        {ByteSizeText(1024 * 1024 - 1), "1.0 MiB"},
        {AmountText(GiB * 12 / 10, static_cast<std::int64_t>(4 * GiB)), "1.2 GiB of 4.0 GiB"},
        {AmountText(3 * 1024 * 1024, -1), "3.0 MiB read"},
        {RateText(85.3 * 1024 * 1024), "85.3 MiB/s"},
        {TimeLeftText(4.2), "5 s left"},
        {TimeLeftText(125), "2 min 05 s left"},
        {TimeLeftText(3840), "1 h 04 min left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

TEST(ProgressTexts, FiguresFollowTheLargerFile)
{
    const std::int64_t MiB = 1 << 20;
    struct
    {
        std::int64_t size1, size2;
        std::uint64_t read;
        double seconds;
        int bar;
        const char *amount, *rate, *timeLeft;
    } cases[] = {
        // Too early for a rate; the larger file sets the bar.
        {4 * MiB, 8 * MiB, 2 * MiB, 0.2, 250, "2.0 MiB of 8.0 MiB", "", ""},
        {8 * MiB, 4 * MiB, 6 * MiB, 2, 750, "6.0 MiB of 8.0 MiB", "3.0 MiB/s", "1 s left"},
        // A pipe: a busy bar, the amount read, no time left.
        {-1, 8 * MiB, 3 * MiB, 1.5, -1, "3.0 MiB read", "2.0 MiB/s", ""},
    };
    for (const auto& c : cases) {
        const ProgressFigures figures = FigureProgress(c.size1, c.size2, c.read, c.read, c.seconds);
        EXPECT_EQ(figures.barPosition, c.bar);
        EXPECT_EQ(figures.amount, c.amount);
        EXPECT_EQ(figures.rate, c.rate);
        EXPECT_EQ(figures.timeLeft, c.timeLeft);
    }
}
