#include "compare/compare.h"

#include "compare/details.h"
#include "compare/observer.h"
#include "platform/cancel.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/file.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cinttypes>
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

// How a comparison that ran to its end came out: the files differ or not,
// and, when they do, where.
struct Verdict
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
class Watch
{
public:
    Watch(CompareObserver* observer, CFile& first, CFile& second) : m_observer(observer)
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
Verdict CompareOpenFiles(CFile& first, CFile& second, CompareObserver* observer)
{
    const Watch watch(observer, first, second);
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
        watch.Progress(done, done);
    }
}

} // namespace

bool FileExists(const char* path)
{
    if (path == nullptr)
        return false;
    return GetPathKind(path) == PathKind::Other;
}

int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer)
{
    std::string message;
    std::string details;
    int result = kFilesIdentical;
    bool error = false;
    std::int64_t startTime = 0;
    // Declared in this order so that file2 is closed before file1.
    CFile first;
    CFile second;

    try {
        // The token reaches the opens too: an open that would wait (a pipe
        // nobody writes to yet) can be stopped like a read.
        const CCancelToken* const cancel = observer != nullptr ? observer->CancelToken() : nullptr;
        first.SetCancelToken(cancel);
        second.SetCancelToken(cancel);
        CFileException openFailure;
        auto notFound = [&](const char* name) {
            error = true;
            message = "File not found:\n" + std::string(name != nullptr ? name : "");
            result = kFileNotFound;
            // A name that the system takes from nobody: the box says why.
            if (name != nullptr)
                details = NameLimitExceeded(name);
        };
        if (!FileExists(file1)) {
            notFound(file1);
        } else if (!FileExists(file2)) {
            notFound(file2);
        } else if (!first.Open(file1, CFile::modeRead | CFile::shareDenyWrite, &openFailure) ||
                   !second.Open(file2, CFile::modeRead | CFile::shareDenyWrite, &openFailure)) {
            error = true;
            message = FailureText(openFailure);
            result = openFailure.m_cause;
        } else if (first.IsSameFileAs(second)) {
            // One file, by one name or two: identical, whatever it holds. A
            // pipe read twice would split what it carries between the two.
            message = "Files are identical.";
            result = kFilesIdentical;
        } else if (!showResult && first.GetLength() >= 0 && second.GetLength() >= 0 &&
                   first.GetLength() != second.GetLength()) {
            // Files whose sizes differ can't be identical; only the details
            // of a shown verdict (where they part) need the bytes.
            message = "Files are different.";
            result = kFilesDifferent;
        } else {
            first.WatchForChanges();
            second.WatchForChanges();
            startTime = CalendarSeconds();
            const Verdict verdict = CompareOpenFiles(first, second, observer);
            // A file that changed while it was read has no verdict: what was
            // read of it may be of two different versions.
            const char* changed = first.ChangedSinceOpen()    ? file1
                                  : second.ChangedSinceOpen() ? file2
                                                              : nullptr;
            if (changed != nullptr) {
                error = true;
                startTime = 0;
                message = FailureText(CFileException(CFileException::sharingViolation, 0, changed));
                result = CFileException::sharingViolation;
            } else if (verdict.different) {
                message = "Files are different.";
                result = kFilesDifferent;
                if (showResult)
                    details = DifferenceDetails(verdict.offset, verdict.endedFirst,
                                                first.GetLength(), second.GetLength());
            } else {
                message = "Files are identical.";
                result = kFilesIdentical;
            }
        }
    } catch (const CCancelledRead&) {
        return kCompareCancelled;
    } catch (const CException& failure) {
        error = true;
        message = ComparisonFailure(failure);
        result = kCompareFailed;
    } catch (const std::bad_alloc&) {
        error = true;
        message = ComparisonFailure(CMemoryException());
        result = kCompareFailed;
    } catch (...) {
        error = true;
        message = "An unhandled error occurred while comparing files.";
        result = kCompareFailed;
    }

    // The reads are over: a writer that waits for them goes on while the box
    // is up (where the host can let it in before the files close).
    first.LetWritersIn();
    second.LetWritersIn();
    if (!showResult && !showErrors)
        return result;
    if (error && showErrors) {
        AfxMessageBoxWithDetails(message, MB_ICONERROR, details);
    } else if (showResult && !message.empty()) {
        if (startTime != 0) {
            const std::int64_t elapsed = CalendarSeconds() - startTime;
            if (elapsed > 0) {
                char line[64];
                std::snprintf(line, sizeof line, "\nThe comparison took %" PRIu64 " seconds.",
                              static_cast<std::uint64_t>(elapsed));
                message += line;
            }
        }
        AfxMessageBoxWithDetails(
            message, result != kFilesIdentical ? MB_ICONWARNING : MB_ICONINFORMATION, details);
    }
    return result;
}
