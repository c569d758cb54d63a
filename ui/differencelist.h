#pragma once

#include "compare/differences.h"

#include <string>

// The list of every difference that /cmd /list prints, for scripts as for
// people: plain numbers, in a layout that stays the same whatever the
// language.

// One range as a line: its first byte counted from 1, its offset from 0 in
// hexadecimal, its length in bytes, and each file's bytes from its start in
// hexadecimal (up to 8 of them):
// "1001 0x3E8 16 4142434445464748 5152535455565758".
std::string RangeLine(const DifferenceRange& range);

// The lines after the ranges, each a word and its figures: "differing 17
// ranges 2 compared 70000 share 0.02%", the bytes that differ in the length
// both files have, in how many ranges, of how many; and, where one file is
// longer, which and by how many bytes: "longer file2 4". A range's line
// starts with a digit, these with a letter.
std::string SummaryLines(const DifferenceSummary& summary);

// Compares two files, prints every range of differing bytes on standard
// output as it is found and then the summary, and returns the comparison's
// result code. A failure prints nothing there: it is shown as /cmd shows it,
// with `showErrors`; a file that changed during the list gets its failure
// after the lines already printed. A list that can't be written ends the
// comparison with kCompareFailed.
int ListDifferences(const char* file1, const char* file2, bool showErrors);
