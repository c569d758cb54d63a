#pragma once

#include "compare/filecomparison.h"

class CompareObserver;

// Shows a comparison's verdict as the caller asks: the verdict itself when
// `showResult` is set (with the time it took, once the clock's second has
// moved on), a failure when `showErrors` is set (or, as a warning, when only
// `showResult` is); nothing for a stopped comparison.
void ShowVerdict(const ComparisonVerdict& verdict, bool showResult, bool showErrors);

// Compares two files byte for byte, shows the verdict as ShowVerdict does
// while both files are still open, and returns the result code. Never writes
// to either file. An observer, when given, follows the comparison and may
// stop it.
int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer = nullptr);
