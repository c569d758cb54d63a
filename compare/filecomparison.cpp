#include "compare/filecomparison.h"

#include "compare/details.h"
#include "compare/parting.h"
#include "compare/positionedcomparison.h"
#include "compare/positionedscan.h"
#include "compare/readplan.h"
#include "compare/streamcomparison.h"
#include "compare/streamscan.h"
#include "platform/cancel.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/file.h"
#include "platform/text.h"
#include "platform/translation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

namespace {

constexpr unsigned kFailureTextSize = 255;

std::string FailureText(const CException& failure)
{
    char text[kFailureTextSize];
    if (!failure.GetErrorMessage(text, sizeof text))
        text[0] = '\0';
    return text;
}

std::string ComparisonFailure(const CException& failure)
{
    const std::string what = FailureText(failure);
    return FormatText(Tr("Error %ld occurred performing file comparison:\n"),
                      {std::to_string(failure.OsError())}) +
           what;
}

// Compares the two open files to where they part: a pair of regular files
// of known size by reads at offsets, on as many threads as pay; anything
// else as streams.
Parting CompareOpenFiles(CFile& first, CFile& second, CompareObserver* observer)
{
    const std::int64_t size1 = first.GetLength(), size2 = second.GetLength();
    const ProgressReport progress(observer, size1, size2);
    if (size1 < 0 || size2 < 0)
        return CompareAsStreams(first, second, progress);
    const auto length = static_cast<std::uint64_t>(std::min(size1, size2));
    return CompareByPositionedReads(first, second, length, *CurrentReadPlanner(), progress);
}

// Every difference of the two open files from `from` on, read as the
// comparison read them.
DifferenceSummary ScanOpenFiles(CFile& first, CFile& second, std::uint64_t from,
                                CompareObserver* observer, DifferenceSink& sink)
{
    const std::int64_t size1 = first.GetLength(), size2 = second.GetLength();
    const ProgressReport progress(observer, size1, size2);
    if (size1 < 0 || size2 < 0)
        return ScanAsStreams(first, second, from, progress, sink);
    const auto length = static_cast<std::uint64_t>(std::min(size1, size2));
    return ScanByPositionedReads(first, second, from, length, *CurrentReadPlanner(), progress,
                                 sink);
}

} // namespace

bool FileExists(const char* path)
{
    if (path == nullptr)
        return false;
    return GetPathKind(path) == PathKind::Other;
}

CFileComparison::CFileComparison(const char* file1, const char* file2, bool withDetails,
                                 CompareObserver* observer)
{
    Guarded([&] { Run(file1, file2, withDetails, observer); });
    // The reads are over: a writer that waits for them goes on while the
    // verdict is shown (where the host can let it in before the files close).
    m_first.LetWritersIn();
    m_second.LetWritersIn();
}

template <typename Work> void CFileComparison::Guarded(Work work)
{
    try {
        work();
    } catch (const CCancelledRead&) {
        m_verdict = {};
        m_verdict.code = kCompareCancelled;
    } catch (const CException& failure) {
        Fail(kCompareFailed, ComparisonFailure(failure));
    } catch (const std::bad_alloc&) {
        Fail(kCompareFailed, ComparisonFailure(CMemoryException()));
    } catch (...) {
        Fail(kCompareFailed, Tr("An unhandled error occurred while comparing files."));
    }
}

ComparisonVerdict CFileComparison::FindAllDifferences(DifferenceSink& sink,
                                                      DifferenceSummary& summary,
                                                      CompareObserver* observer)
{
    summary = {};
    if (m_verdict.code == kFilesDifferent && m_streamsReadOn) {
        // Read on already: what the streams carried there is gone.
        ComparisonVerdict gone = m_verdict;
        gone.code = kCompareCancelled;
        return gone;
    }
    if (m_verdict.code == kFilesIdentical) {
        // Read to their end, or one file named twice: as long as its size.
        const std::uint64_t length =
            m_read ? m_parting.offset
                   : static_cast<std::uint64_t>(std::max<std::int64_t>(m_first.GetLength(), 0));
        summary.compared = summary.length1 = summary.length2 = length;
    }
    if (m_verdict.code != kFilesDifferent)
        return m_verdict;
    const ComparisonVerdict compared = m_verdict;
    Guarded([&] { Scan(sink, summary, observer); });
    m_first.LetWritersIn();
    m_second.LetWritersIn();
    // The comparison's own verdict stands, whatever came of the scan.
    return std::exchange(m_verdict, compared);
}

bool CFileComparison::CanFindAllDifferences() const
{
    return m_verdict.code == kFilesDifferent && !m_streamsReadOn;
}

void CFileComparison::Scan(DifferenceSink& sink, DifferenceSummary& summary,
                           CompareObserver* observer)
{
    // The search's own token stops its reads, a wait for a pipe's bytes too.
    const CCancelToken* const cancel = observer != nullptr ? observer->CancelToken() : nullptr;
    m_first.SetCancelToken(cancel);
    m_second.SetCancelToken(cancel);
    if (FailIfChanged(m_first.ChangedSoFar(), m_second.ChangedSoFar()) ||
        FailIfChanged(!m_first.HoldWritersOffAgain(), !m_second.HoldWritersOffAgain()))
        return;
    m_streamsReadOn = m_first.GetLength() < 0 || m_second.GetLength() < 0;
    summary = ScanOpenFiles(m_first, m_second, m_parting.offset, observer, sink);
    FailIfChanged(m_first.ChangedSinceOpen(), m_second.ChangedSinceOpen());
}

bool CFileComparison::FailIfChanged(bool changed1, bool changed2)
{
    if (!changed1 && !changed2)
        return false;
    // Reported as an open that failed so would be: no time line.
    m_verdict.startTime = 0;
    const std::string& changed = changed1 ? m_file1 : m_file2;
    Fail(CFileException::sharingViolation,
         FailureText(CFileException(CFileException::sharingViolation, 0, changed)));
    return true;
}

void CFileComparison::Fail(int code, std::string message)
{
    const std::int64_t startTime = m_verdict.startTime;
    m_verdict = {};
    m_verdict.code = code;
    m_verdict.failure = true;
    m_verdict.message = std::move(message);
    m_verdict.startTime = startTime;
}

void CFileComparison::Run(const char* file1, const char* file2, bool withDetails,
                          CompareObserver* observer)
{
    // The token reaches the opens too: an open that would wait (a pipe nobody
    // writes to yet) can be stopped like a read.
    const CCancelToken* const cancel = observer != nullptr ? observer->CancelToken() : nullptr;
    m_first.SetCancelToken(cancel);
    m_second.SetCancelToken(cancel);
    if (!OpenBoth(file1, file2))
        return;
    // The names as given, for the failure of a file that changes.
    m_file1 = file1;
    m_file2 = file2;
    if (m_first.IsSameFileAs(m_second)) {
        // One file, by one name or two: identical, whatever it holds. A pipe
        // read twice would split what it carries between the two.
        Judge(false);
        return;
    }
    const std::int64_t size1 = m_first.GetLength(), size2 = m_second.GetLength();
    if (!withDetails && size1 >= 0 && size2 >= 0 && size1 != size2) {
        // Files whose sizes differ can't be identical; only the details of
        // where they part need the bytes.
        Judge(true);
        return;
    }
    ReadBoth(withDetails, observer);
}

bool CFileComparison::OpenBoth(const char* file1, const char* file2)
{
    for (const char* name : {file1, file2}) {
        if (!FileExists(name)) {
            Fail(kFileNotFound, Tr("File not found:\n") + std::string(name != nullptr ? name : ""));
            // A name that the system takes from nobody: the box says why.
            if (name != nullptr)
                m_verdict.details = NameLimitExceeded(name);
            return false;
        }
    }
    CFileException openFailure;
    if (!m_first.Open(file1, CFile::modeRead | CFile::shareDenyWrite, &openFailure) ||
        !m_second.Open(file2, CFile::modeRead | CFile::shareDenyWrite, &openFailure)) {
        Fail(openFailure.m_cause, FailureText(openFailure));
        return false;
    }
    return true;
}

void CFileComparison::ReadBoth(bool withDetails, CompareObserver* observer)
{
    m_first.BeginReads();
    m_second.BeginReads();
    m_verdict.startTime = CalendarSeconds();
    const Parting parting = CompareOpenFiles(m_first, m_second, observer);
    // A file that changed while it was read has no verdict: what was read of
    // it may be of two different versions.
    const bool changed1 = m_first.ChangedSinceOpen();
    if (FailIfChanged(changed1, !changed1 && m_second.ChangedSinceOpen()))
        return;
    m_parting = parting;
    m_read = true;
    Judge(parting.different);
    if (parting.different && withDetails)
        m_verdict.details = DifferenceDetails(parting.offset, parting.endedFirst,
                                              m_first.GetLength(), m_second.GetLength());
}

void CFileComparison::Judge(bool different)
{
    m_verdict.message = different ? Tr("Files are different.") : Tr("Files are identical.");
    m_verdict.code = different ? kFilesDifferent : kFilesIdentical;
}
