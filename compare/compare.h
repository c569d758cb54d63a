#pragma once

#include "compare/comparison.h"

class CompareObserver;

// Compares two files byte for byte and returns the result code. Shows the
// verdict when `showResult` is set and a failure when `showErrors` is set (or,
// as a warning, when only `showResult` is). Never writes to either file.
// An observer, when given, follows the comparison and may stop it.
int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer = nullptr);
