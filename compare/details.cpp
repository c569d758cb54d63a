/*
 * Turns the point where two files part, and their sizes, into the text shown under the verdict.
 */
#include "compare/details.h"

#include <cinttypes>
#include <cstdio>

std::string GroupedNumber(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    // Works from the right, so the places still to come don't shift: 1234567 becomes 1234,567,
    // then 1,234,567. Stopping at three digits keeps a comma from leading.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

namespace {

std::string Bytes(std::uint64_t count)
{
    return GroupedNumber(count) + (count == 1 ? " byte" : " bytes");
}

std::string SizeLine(int file, std::int64_t size)
{
    return "File " + std::to_string(file) + ": " +
           (size < 0 ? std::string("size not known (not a regular file)")
                     : Bytes(static_cast<std::uint64_t>(size)));
}

} // namespace

std::string DifferenceDetails(std::uint64_t offset, int endedFirst, std::int64_t size1,
                              std::int64_t size2)
{
    std::string text;
    if (endedFirst == 0) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%" PRIX64, offset);
        // Offsets count from 0 and the byte number from 1: offset 4095 reads as byte 4,096 (offset
        // 0xFFF).
        text = "The files first differ at byte " + GroupedNumber(offset + 1) + " (offset " + hex +
               ").";
    } else if (offset == 0) {
        text = "File " + std::to_string(endedFirst) + " is empty; File " +
               std::to_string(3 - endedFirst) + " is not.";
    } else {
        text = "File " + std::to_string(endedFirst) + " ended first, after " + Bytes(offset) +
               "; up to there the files are identical.";
        // What was read of a pipe is its whole length.
        if (endedFirst == 1 && size1 < 0)
            size1 = static_cast<std::int64_t>(offset);
        // Only the file that ended first was read to its end. The other keeps its negative size,
        // which SizeLine words as not known.
        if (endedFirst == 2 && size2 < 0)
            size2 = static_cast<std::int64_t>(offset);
    }
    return text + "\n\n" + SizeLine(1, size1) + "\n" + SizeLine(2, size2);
}
