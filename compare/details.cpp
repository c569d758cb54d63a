#include "compare/details.h"

#include "platform/text.h"
#include "platform/translation.h"

#include <cinttypes>
#include <cstdio>

std::string GroupedNumber(std::uint64_t value)
{
    // TRANSLATORS: what stands between groups of three digits in a count
    // (1,234,568): "." in German, a no-break space in French.
    const std::string separator = TrC("digit group separator", ",");
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, separator);
    return digits;
}

namespace {

std::string Bytes(std::uint64_t count)
{
    return FormatText(TrN("%s byte", "%s bytes", count), {GroupedNumber(count)});
}

std::string SizeLine(int file, std::int64_t size)
{
    // TRANSLATORS: "File 1: 1,234 bytes"; the second %s is the size.
    return FormatText(Tr("File %s: %s"),
                      {std::to_string(file), size < 0 ? Tr("size not known (not a regular file)")
                                                      : Bytes(static_cast<std::uint64_t>(size))});
}

} // namespace

std::string DifferenceDetails(std::uint64_t offset, int endedFirst, std::int64_t size1,
                              std::int64_t size2)
{
    std::string text;
    if (endedFirst == 0) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%" PRIX64, offset);
        // TRANSLATORS: the byte counted from 1, then its offset in hexadecimal.
        text = FormatText(Tr("The files first differ at byte %s (offset %s)."),
                          {GroupedNumber(offset + 1), hex});
    } else if (offset == 0) {
        text = FormatText(Tr("File %s is empty; File %s is not."),
                          {std::to_string(endedFirst), std::to_string(3 - endedFirst)});
    } else {
        // TRANSLATORS: the second %s is a count of bytes ("1,234 bytes").
        text = FormatText(Tr("File %s ended first, after %s; up to there the files are identical."),
                          {std::to_string(endedFirst), Bytes(offset)});
        // What was read of a pipe is its whole length.
        if (endedFirst == 1 && size1 < 0)
            size1 = static_cast<std::int64_t>(offset);
        if (endedFirst == 2 && size2 < 0)
            size2 = static_cast<std::int64_t>(offset);
    }
    return text + "\n\n" + SizeLine(1, size1) + "\n" + SizeLine(2, size2);
}
