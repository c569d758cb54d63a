#include "compare/compare.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/file.h"
#include "platform/messagebox.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>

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

} // namespace

bool FileExists(const char* path)
{
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer)
{
    (void)observer;
    std::string message;
    int result = kFilesIdentical;
    bool error = false;
    std::int64_t startTime = 0;
    // Declared in this order so that file2 is closed before file1.
    CFile first;
    CFile second;

    try {
        CFileException openFailure;
        if (!FileExists(file1)) {
            error = true;
            message = "File not found:\n" + std::string(file1 != nullptr ? file1 : "");
            result = kFileNotFound;
        } else if (!FileExists(file2)) {
            error = true;
            message = "File not found:\n" + std::string(file2 != nullptr ? file2 : "");
            result = kFileNotFound;
        } else if (!first.Open(file1, CFile::modeRead | CFile::shareDenyWrite, &openFailure) ||
                   !second.Open(file2, CFile::modeRead | CFile::shareDenyWrite, &openFailure)) {
            error = true;
            message = FailureText(openFailure);
            result = openFailure.m_cause;
        } else {
            startTime = _time64();
            unsigned char block1[kBlockSize];
            unsigned char block2[kBlockSize];
            for (;;) {
                // The blocks are compared where the file objects hold them,
                // without copying when they can.
                std::size_t count1 = 0;
                std::size_t count2 = 0;
                const unsigned char* bytes1 = first.ReadView(block1, kBlockSize, count1);
                const unsigned char* bytes2 = second.ReadView(block2, kBlockSize, count2);
                if (count1 != count2 || std::memcmp(bytes1, bytes2, count1) != 0) {
                    message = "Files are different.";
                    result = kFilesDifferent;
                    break;
                }
                if (count1 == 0) {
                    message = "Files are identical.";
                    result = kFilesIdentical;
                    break;
                }
            }
        }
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

    if (!showResult && !showErrors)
        return result;
    if (error && showErrors) {
        AfxMessageBox(message, MB_ICONERROR);
    } else if (showResult && !message.empty()) {
        if (startTime != 0) {
            const std::int64_t elapsed = _time64() - startTime;
            if (elapsed > 0) {
                char line[64];
                std::snprintf(line, sizeof line, "\nThe comparison took %" PRIu64 " seconds.",
                              static_cast<std::uint64_t>(elapsed));
                message += line;
            }
        }
        AfxMessageBox(message, result != kFilesIdentical ? MB_ICONWARNING : MB_ICONINFORMATION);
    }
    return result;
}
