#pragma once

// Result codes of CompareFiles besides the file-failure causes (1 to 14).
enum CompareResult : int
{
    kFilesIdentical = 0,
    kCompareFailed = 1,
    kFileNotFound = 2,
    kFilesDifferent = 1000,
    // Stopped through the observer's token; nothing was shown.
    kCompareCancelled = -1,
};

class CompareObserver;

// True when `path` names an existing entry (links followed) that is not a
// directory.
bool FileExists(const char* path);

// Compares two files byte for byte and returns the result code. Shows the
// verdict when `showResult` is set and a failure when `showErrors` is set (or,
// as a warning, when only `showResult` is). Never writes to either file.
// An observer, when given, follows the comparison and may stop it.
int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer = nullptr);
