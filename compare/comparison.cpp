#include "compare/comparison.h"

#include "compare/details.h"
#include "compare/observer.h"
#include "platform/cancel.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr std::size_t kBlockSize = 2048;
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
    char head[64];
    std::snprintf(head, sizeof head, "Error %ld occurred performing file comparison:\n",
                  failure.OsError());
    return head + what;
}

// Where the files part, for a comparison that ran to its end: whether they
// differ, and, when they do, where.
struct Parting
{
    bool different = false;
    // The offset of the first byte that differs, or, when one file ended
    // first, the length of that file.
    std::uint64_t offset = 0;
    // 0 when a byte differs; else the file (1 or 2) that ended first.
    int endedFirst = 0;
};

// Where the first unequal pair of bytes stands, `count` when there is none.
// Whole blocks are compared first; only the block that differs is looked at
// byte by byte.
std::size_t FirstDifference(const unsigned char* a, const unsigned char* b, std::size_t count)
{
    std::size_t at = 0;
    while (count - at > kBlockSize && std::memcmp(a + at, b + at, kBlockSize) == 0)
        at += kBlockSize;
    if (std::memcmp(a + at, b + at, count - at) == 0)
        return count;
    while (a[at] == b[at])
        ++at;
    return at;
}

// Hands the observer what it asks for while the comparison runs.
class ProgressReport
{
public:
    ProgressReport(CompareObserver* observer, CFile& first, CFile& second) : m_observer(observer)
    {
        if (observer == nullptr)
            return;
        m_cancel = observer->CancelToken();
        observer->OnStarted(first.GetLength(), second.GetLength());
    }

    // Called every so often with the bytes read of each file; throws once the
    // comparison is to stop.
    void Progress(std::uint64_t read1, std::uint64_t read2) const
    {
        if (m_observer == nullptr)
            return;
        if (m_cancel != nullptr && m_cancel->IsCancelled())
            throw CCancelledRead();
        m_observer->OnProgress(read1, read2);
    }

private:
    CompareObserver* m_observer;
    const CCancelToken* m_cancel = nullptr;
};

// Compares the two open files block by block to the first unequal count or
// byte. Where both files hold a span of whole blocks in their read-ahead, the
// span is compared at once, and only a span that differs is looked into; the
// outcome is that of comparing every block in turn.
Parting CompareOpenFiles(CFile& first, CFile& second, CompareObserver* observer)
{
    const ProgressReport progress(observer, first, second);
    std::uint64_t done = 0;
    unsigned char block1[kBlockSize];
    unsigned char block2[kBlockSize];
    for (;;) {
        const std::size_t span =
            std::min(first.Buffered(), second.Buffered()) / kBlockSize * kBlockSize;
        if (span != 0) {
            const unsigned char* bytes1 = first.BufferedData();
            const unsigned char* bytes2 = second.BufferedData();
            if (std::memcmp(bytes1, bytes2, span) != 0)
                return {true, done + FirstDifference(bytes1, bytes2, span), 0};
            first.Skip(span);
            second.Skip(span);
            done += span;
        } else {
            // One block at a time, where it stands if it can, else copied.
            std::size_t count1 = 0;
            std::size_t count2 = 0;
            const unsigned char* bytes1 = first.ReadView(block1, kBlockSize, count1);
            const unsigned char* bytes2 = second.ReadView(block2, kBlockSize, count2);
            const std::size_t common = std::min(count1, count2);
            const std::size_t at = FirstDifference(bytes1, bytes2, common);
            if (at < common)
                return {true, done + at, 0};
            if (count1 != count2)
                return {true, done + common, count1 < count2 ? 1 : 2};
            if (count1 == 0)
                return {};
            done += count1;
        }
        // After each span of the read-ahead, or each block where the data
        // trickles in: a slow source shows its progress too.
        progress.Progress(done, done);
    }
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
    try {
        Run(file1, file2, withDetails, observer);
    } catch (const CCancelledRead&) {
        m_verdict = {};
        m_verdict.code = kCompareCancelled;
    } catch (const CException& failure) {
        Fail(kCompareFailed, ComparisonFailure(failure));
    } catch (const std::bad_alloc&) {
        Fail(kCompareFailed, ComparisonFailure(CMemoryException()));
    } catch (...) {
        Fail(kCompareFailed, "An unhandled error occurred while comparing files.");
    }
    // The reads are over: a writer that waits for them goes on while the
    // verdict is shown (where the host can let it in before the files close).
    m_first.LetWritersIn();
    m_second.LetWritersIn();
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
    ReadBoth(file1, file2, withDetails, observer);
}

bool CFileComparison::OpenBoth(const char* file1, const char* file2)
{
    for (const char* name : {file1, file2}) {
        if (!FileExists(name)) {
            Fail(kFileNotFound, "File not found:\n" + std::string(name != nullptr ? name : ""));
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

void CFileComparison::ReadBoth(const char* file1, const char* file2, bool withDetails,
                               CompareObserver* observer)
{
    m_first.BeginReads();
    m_second.BeginReads();
    m_verdict.startTime = CalendarSeconds();
    const Parting parting = CompareOpenFiles(m_first, m_second, observer);
    // A file that changed while it was read has no verdict: what was read of
    // it may be of two different versions.
    const char* changed = m_first.ChangedSinceOpen()    ? file1
                          : m_second.ChangedSinceOpen() ? file2
                                                        : nullptr;
    if (changed != nullptr) {
        // Reported as an open that failed so would be: no time line.
        m_verdict.startTime = 0;
        Fail(CFileException::sharingViolation,
             FailureText(CFileException(CFileException::sharingViolation, 0, changed)));
        return;
    }
    Judge(parting.different);
    if (parting.different && withDetails)
        m_verdict.details = DifferenceDetails(parting.offset, parting.endedFirst,
                                              m_first.GetLength(), m_second.GetLength());
}

void CFileComparison::Judge(bool different)
{
    m_verdict.message = different ? "Files are different." : "Files are identical.";
    m_verdict.code = different ? kFilesDifferent : kFilesIdentical;
}
