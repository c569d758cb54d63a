#include "ui/sizetext.h"

#include <cmath>

QString ByteSizeText(std::uint64_t bytes)
{
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Rounded to one decimal, 1023.96 KiB reads as 1.0 MiB, not 1024.0 KiB.
    while (value >= 1023.95 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(kUnits[unit]));
}

QString AmountText(std::uint64_t done, std::int64_t total)
{
    if (total < 0)
        return QStringLiteral("%1 read").arg(ByteSizeText(done));
    return QStringLiteral("%1 of %2")
        .arg(ByteSizeText(done), ByteSizeText(static_cast<std::uint64_t>(total)));
}

QString RateText(double bytesPerSecond)
{
    const double rate = std::max(0.0, bytesPerSecond);
    return ByteSizeText(static_cast<std::uint64_t>(std::llround(rate))) + QStringLiteral("/s");
}

QString TimeLeftText(double seconds)
{
    const auto total = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
    if (total < 60)
        return QStringLiteral("%1 s left").arg(total);
    if (total < 3600)
        return QStringLiteral("%1 min %2 s left")
            .arg(total / 60)
            .arg(total % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 h %2 min left")
        .arg(total / 3600)
        .arg(total % 3600 / 60, 2, 10, QLatin1Char('0'));
}
