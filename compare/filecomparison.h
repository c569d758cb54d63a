#pragma once

#include "platform/file.h"

#include <cstdint>
#include <string>

class CompareObserver;

// Result codes of a comparison besides the file-failure causes (1 to 14).
enum CompareResult : int
{
    kFilesIdentical = 0,
    kCompareFailed = 1,
    kFileNotFound = 2,
    kFilesDifferent = 1000,
    // Stopped through the observer's token; nothing is to be shown.
    kCompareCancelled = -1,
};

// How a comparison came out, as the user is to learn it.
struct ComparisonVerdict
{
    // kFilesIdentical, kFilesDifferent, or what failed: kFileNotFound, a
    // file-failure cause, kCompareFailed; kCompareCancelled after a stop.
    int code = kFilesIdentical;
    // A failure to report rather than a verdict.
    bool failure = false;
    // "Files are identical.", "Files are different." or the failure's text.
    std::string message;
    // More for the user to open under the message: where the files part, or
    // why a name is no file. Empty for none.
    std::string details;
    // The calendar second the reads began, 0 when they never did (or the
    // file changed): a shown verdict tells how long it took once the clock
    // has moved on since.
    std::int64_t startTime = 0;
};

// True when `path` names an existing entry (links followed) that is not a
// directory.
bool FileExists(const char* path);

// One comparison of two files, byte for byte, run when it is made. Neither
// file is ever written. Both stay open until it is destroyed, so that where
// the host keeps writers out while a file is open, they stay out while the
// verdict is shown; file 2 is closed before file 1.
class CFileComparison
{
public:
    // `withDetails`: the details say where files that differ part (which
    // takes their bytes even where their sizes differ). An observer, when
    // given, follows the comparison and may stop it.
    CFileComparison(const char* file1, const char* file2, bool withDetails,
                    CompareObserver* observer = nullptr);
    CFileComparison(const CFileComparison&) = delete;
    CFileComparison& operator=(const CFileComparison&) = delete;

    const ComparisonVerdict& Verdict() const { return m_verdict; }

private:
    void Run(const char* file1, const char* file2, bool withDetails, CompareObserver* observer);
    // Both names lead to files, and both open: else the failure is the verdict.
    bool OpenBoth(const char* file1, const char* file2);
    // Reads both open files to the verdict, unless one changed meanwhile.
    void ReadBoth(const char* file1, const char* file2, bool withDetails,
                  CompareObserver* observer);
    // The files differ, or they are identical.
    void Judge(bool different);
    // A failure takes the place of what was built so far, the start time
    // apart.
    void Fail(int code, std::string message);

    CFile m_first;
    CFile m_second;
    ComparisonVerdict m_verdict;
};
