#pragma once

#include <cstdint>
#include <string>

// What the user can open under a "Files are different." verdict: where the
// files first differ, counted from 1 as cmp counts, or which one ended first;
// then both sizes (-1 for a file whose size is not known in advance).
// `offset` is the first differing byte's offset, or, when `endedFirst` names
// the file (1 or 2) that ended first, that file's length.
std::string DifferenceDetails(std::uint64_t offset, int endedFirst, std::int64_t size1,
                              std::int64_t size2);

// A count with its digits in groups of three, as the user's language groups
// them: 1,234,568 in English.
std::string GroupedNumber(std::uint64_t value);
