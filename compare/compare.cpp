/*
 * Runs one comparison to its verdict and then decides whether a message box tells the user. The
 * comparison object lives until the function returns, so both files stay open while the box is up.
 */
#include "compare/compare.h"

#include "platform/clock.h"
#include "platform/messagebox.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer)
{
    const CFileComparison comparison(file1, file2, showResult, observer);
    const ComparisonVerdict& verdict = comparison.Verdict();
    if (verdict.code == kCompareCancelled || (!showResult && !showErrors))
        return verdict.code;
    if (verdict.failure && showErrors) {
        AfxMessageBoxWithDetails(verdict.message, MB_ICONERROR, verdict.details);
    } else if (showResult && !verdict.message.empty()) {
        std::string message = verdict.message;
        if (verdict.startTime != 0) {
            const std::int64_t elapsed = CalendarSeconds() - verdict.startTime;
            // The clock counts whole seconds and may be set back meanwhile, so a difference of
            // zero or less adds no line, and the cast to unsigned below never sees a negative
            // number.
            if (elapsed > 0) {
                char line[64];
                std::snprintf(line, sizeof line, "\nThe comparison took %" PRIu64 " seconds.",
                              static_cast<std::uint64_t>(elapsed));
                message += line;
            }
        }
        AfxMessageBoxWithDetails(
            message, verdict.code != kFilesIdentical ? MB_ICONWARNING : MB_ICONINFORMATION,
            verdict.details);
    }
    return verdict.code;
}
