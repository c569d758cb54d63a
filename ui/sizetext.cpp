/*
 * Turns byte counts, rates and times into short translated texts. FigureProgress draws most of
 * them together: it reduces two files' sizes and read counts to one amount done and one total,
 * then words them through AmountText, RateText and TimeLeftText, the first two of which rely on
 * ByteSizeText. ShareText stands apart and takes its decimal point from the caller, not from the
 * translation. No function keeps state between calls.
 */
#include "ui/sizetext.h"

#include "platform/text.h"
#include "platform/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// Text beyond 63 characters is cut off, so this suits only short numbers and units.
template <typename... Args> std::string Format(const char* format, Args... args)
{
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

std::string ByteSizeText(std::uint64_t bytes)
{
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024)
        return FormatText(TrN("%s byte", "%s bytes", bytes), {std::to_string(bytes)});
    double value = static_cast<double>(bytes) / 1024;
    // Index 0 is KiB because the line above has already divided once; the loop's bound stops at
    // EiB.
    std::size_t unit = 0;
    // Rounded to one decimal, 1023.96 KiB reads as 1.0 MiB, not 1024.0 KiB.
    while (value >= 1023.95 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    // One decimal, with the point the user's language writes (the program's
    // own texts, not the C library's locale).
    const long long tenths = std::llround(value * 10);
    // TRANSLATORS: what stands between the whole and the tenths: 1.5 MiB.
    return Format("%lld%s%lld %s", tenths / 10, TrC("decimal separator", "."), tenths % 10,
                  kUnits[unit]);
}

std::string AmountText(std::uint64_t done, std::int64_t total)
{
    if (total < 0)
        // TRANSLATORS: an amount read of a pipe, whose size is not known: "1.2 GiB read".
        return FormatText(Tr("%s read"), {ByteSizeText(done)});
    // TRANSLATORS: "1.2 GiB of 4.0 GiB".
    return FormatText(Tr("%s of %s"),
                      {ByteSizeText(done), ByteSizeText(static_cast<std::uint64_t>(total))});
}

std::string RateText(double bytesPerSecond)
{
    const double rate = std::max(0.0, bytesPerSecond);
    return ByteSizeText(static_cast<std::uint64_t>(std::llround(rate))) + "/s";
}

std::string TimeLeftText(double seconds)
{
    // Rounded up before a range is chosen, so 59.2 s becomes 60 and reads "1 min 00 s left", not
    // "60 s left".
    const auto total = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
    if (total < 60)
        return FormatText(Tr("%s s left"), {std::to_string(total)});
    if (total < 3600)
        return FormatText(Tr("%s min %s s left"),
                          {std::to_string(total / 60), Format("%02lld", total % 60)});
    // Leftover seconds are dropped: 3725 gives "1 h 02 min left".
    return FormatText(Tr("%s h %s min left"),
                      {std::to_string(total / 3600), Format("%02lld", total % 3600 / 60)});
}

ProgressFigures FigureProgress(std::int64_t size1, std::int64_t size2, std::uint64_t read1,
                               std::uint64_t read2, double seconds)
{
    ProgressFigures figures;
    const bool known = size1 >= 0 && size2 >= 0;
    // The larger file is read last to its end: its share is the comparison's.
    const std::int64_t total = known ? std::max(size1, size2) : -1;
    // Equal sizes follow the first file; with a size unknown, the larger count stands for both.
    const std::uint64_t done = known ? (size1 >= size2 ? read1 : read2) : std::max(read1, read2);
    const auto whole = static_cast<std::uint64_t>(std::max<std::int64_t>(total, 0));
    // Capping `done` keeps the unsigned subtraction from wrapping if more was read than the size
    // announced.
    const std::uint64_t left = whole - std::min(done, whole);
    // Two empty files leave the bar at -1, which also avoids dividing by zero.
    if (known && total > 0)
        figures.barPosition =
            static_cast<int>(static_cast<double>(whole - left) * ProgressFigures::kBarSteps /
                             static_cast<double>(whole));
    figures.amount = AmountText(done, total);
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    if (seconds >= 0.5)
        figures.rate = RateText(rate);
    if (known && rate > 0 && seconds >= 1)
        figures.timeLeft = TimeLeftText(static_cast<double>(left) / rate);
    return figures;
}

std::string ShareText(std::uint64_t part, std::uint64_t whole, const char* point)
{
    if (part == 0 || whole == 0)
        return "0%";
    if (part == whole)
        return "100%";
    // 128 bits, since part * 10000 can overflow 64. The division truncates: 2 of 3 gives 6666,
    // shown as 66.66%.
    const auto hundredths =
        static_cast<std::uint64_t>(static_cast<unsigned __int128>(part) * 10000 / whole);
    // `part` isn't zero here, so a tiny share such as 1 of 20000 must not read as nothing.
    if (hundredths == 0)
        return std::string("<0") + point + "01%";
    return Format("%llu%s%02llu%%", static_cast<unsigned long long>(hundredths / 100), point,
                  static_cast<unsigned long long>(hundredths % 100));
}
