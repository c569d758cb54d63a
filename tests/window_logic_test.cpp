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
