// A comparison's verdict as the user learns it: in a box, as the caller's
// flags ask.

#include "ui/verdictbox.h"

#include "platform/clock.h"
#include "platform/messagebox.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

void ShowVerdict(const ComparisonVerdict& verdict, bool showResult, bool showErrors)
{
    if (verdict.code == kCompareCancelled || (!showResult && !showErrors))
        return;
    if (verdict.failure && showErrors) {
        AfxMessageBoxWithDetails(verdict.message, MB_ICONERROR, verdict.details);
    } else if (showResult && !verdict.message.empty()) {
        std::string message = verdict.message;
        if (verdict.startTime != 0) {
            const std::int64_t elapsed = CalendarSeconds() - verdict.startTime;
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
}

int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer)
{
    const CFileComparison comparison(file1, file2, showResult, observer);
    ShowVerdict(comparison.Verdict(), showResult, showErrors);
    return comparison.Verdict().code;
}
