#pragma once

#include "compare/differences.h"
#include "platform/file.h"

#include "compare/parting.h"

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

    // Finds every difference of the two files once the verdict says they
    // differ: each range goes to `sink` in the files' order, and `summary`
    // counts them all. It reads the files the verdict was given on, still
    // open, from their first difference on, with writers held off again
    // meanwhile. A file that changed since it was opened gets no scan (or,
    // where it changes during the scan, no summary), but the failure of a
    // changed file. The answer: kFilesDifferent, a failure (a read error:
    // kCompareFailed with its text), or kCompareCancelled after a stop
    // through the observer. For files that are identical, the verdict as it
    // stands, no range, and the length both have (their size where they are
    // one file named twice, 0 where that is not known).
    ComparisonVerdict FindAllDifferences(DifferenceSink& sink, DifferenceSummary& summary,
                                         CompareObserver* observer = nullptr);
    // Whether FindAllDifferences can find them now: the files differ, and a
    // pipe or a device among them has not been read on by an earlier search
    // (its bytes, once read, come no more).
    bool CanFindAllDifferences() const;

private:
    void Run(const char* file1, const char* file2, bool withDetails, CompareObserver* observer);
    // Both names lead to files, and both open: else the failure is the verdict.
    bool OpenBoth(const char* file1, const char* file2);
    // Reads both open files to the verdict, unless one changed meanwhile.
    void ReadBoth(bool withDetails, CompareObserver* observer);
    // The files differ, or they are identical.
    void Judge(bool different);
    // A failure takes the place of what was built so far, the start time
    // apart.
    void Fail(int code, std::string message);
    // Runs `work` as the verdict's own work: what it throws becomes the
    // verdict's failure, a stop its cancelled code.
    template <typename Work> void Guarded(Work work);
    // The failure of a file that changed: the first of the two that did, or
    // false when neither did.
    bool FailIfChanged(bool changed1, bool changed2);
    void Scan(DifferenceSink& sink, DifferenceSummary& summary, CompareObserver* observer);

    CFile m_first;
    CFile m_second;
    std::string m_file1;
    std::string m_file2;
    ComparisonVerdict m_verdict;
    // Where the reads found the files part, when the verdict took them.
    Parting m_parting;
    bool m_read = false;
    // A stream was read past where the files part.
    bool m_streamsReadOn = false;
};
