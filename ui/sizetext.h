#pragma once

#include <cstdint>
#include <string>

// Amounts and times as the progress window words them.

// "512 bytes", "1.2 GiB": binary units with one decimal from 1 KiB up.
std::string ByteSizeText(std::uint64_t bytes);
// "1.2 GiB of 4.0 GiB"; "1.2 GiB read" when the total is unknown (negative).
std::string AmountText(std::uint64_t done, std::int64_t total);
// The share `part` is of `whole`, in hundredths of a per cent and never
// rounded up to the whole: "0.02%", "<0.01%", "100%"; with `point` between
// the whole per cents and the hundredths.
std::string ShareText(std::uint64_t part, std::uint64_t whole, const char* point = ".");
// "85.3 MiB/s".
std::string RateText(double bytesPerSecond);
// "5 s left", "2 min 05 s left", "1 h 04 min left".
std::string TimeLeftText(double seconds);

// What the progress window shows at one moment of a comparison, from the sizes
// of the two files (-1 when unknown) and the bytes read of each so far.
struct ProgressFigures
{
    static constexpr int kBarSteps = 1000;
    // The bar's position out of kBarSteps; -1 for a busy bar (a size unknown).
    int barPosition = -1;
    std::string amount;
    std::string rate;     // empty for the first half second
    std::string timeLeft; // empty until a second of rate is known
};
ProgressFigures FigureProgress(std::int64_t size1, std::int64_t size2, std::uint64_t read1,
                               std::uint64_t read2, double seconds);
