#pragma once

#include "compare/filecomparison.h"

class CompareObserver;

// Shows a comparison's verdict as the caller asks: the verdict itself when
// `showResult` is set (with the time it took, once the clock's second has
// moved on), a failure when `showErrors` is set (or, as a warning, when only
// `showResult` is); nothing for a stopped comparison. `command`, where not
// empty, is offered beside the verdict's details, which `detailsShown` opens
// from the start. The box's answer: kBoxCommandChosen when the user chose the
// command; 0 where nothing was shown.
int ShowVerdict(const ComparisonVerdict& verdict, bool showResult, bool showErrors,
                const std::string& command = {}, bool detailsShown = false);

// The text of a verdict (not a failure) as a box shows it now: its message,
// and how long the comparison took, once the clock's second has moved on
// since it began.
std::string VerdictText(const ComparisonVerdict& verdict);

// Compares two files byte for byte, shows the verdict as ShowVerdict does
// while both files are still open, and returns the result code. Never writes
// to either file. An observer, when given, follows the comparison and may
// stop it.
int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer = nullptr);
