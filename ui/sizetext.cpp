#include "ui/sizetext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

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
        return Format("%llu bytes", static_cast<unsigned long long>(bytes));
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Rounded to one decimal, 1023.96 KiB reads as 1.0 MiB, not 1024.0 KiB.
    while (value >= 1023.95 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    // One decimal, with a point whatever the locale's numbers use.
    const long long tenths = std::llround(value * 10);
    return Format("%lld.%lld %s", tenths / 10, tenths % 10, kUnits[unit]);
}

std::string AmountText(std::uint64_t done, std::int64_t total)
{
    if (total < 0)
        return ByteSizeText(done) + " read";
    return ByteSizeText(done) + " of " + ByteSizeText(static_cast<std::uint64_t>(total));
}

std::string RateText(double bytesPerSecond)
{
    const double rate = std::max(0.0, bytesPerSecond);
    return ByteSizeText(static_cast<std::uint64_t>(std::llround(rate))) + "/s";
}

std::string TimeLeftText(double seconds)
{
    const auto total = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
    if (total < 60)
        return Format("%lld s left", total);
    if (total < 3600)
        return Format("%lld min %02lld s left", total / 60, total % 60);
    return Format("%lld h %02lld min left", total / 3600, total % 3600 / 60);
}
