// A comparison's verdict as the user learns it: in a box, as the caller's
// flags ask.

#include "ui/verdictbox.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/translation.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

// Returns 0 without a box for a stopped comparison, or when both flags are off.
int ShowVerdict(const ComparisonVerdict& verdict, bool showResult, bool showErrors,
                const std::string& command, bool detailsShown)
{
    if (verdict.code == kCompareCancelled || (!showResult && !showErrors))
        return 0;
    // Tested before the result branch: with both flags set, a failure would otherwise come up
    // there as a warning. With only showResult set it does fall through to that branch.
    if (verdict.failure && showErrors)
        return AfxMessageBoxWithDetails(verdict.message, MB_ICONERROR, verdict.details);
    // An empty message shows no box, even with showResult set.
    if (showResult && !verdict.message.empty()) {
        return AfxMessageBoxWithDetails(VerdictText(verdict),
                                        verdict.code != kFilesIdentical ? MB_ICONWARNING
                                                                        : MB_ICONINFORMATION,
                                        verdict.details, command, detailsShown);
    }
    return 0;
}

std::string VerdictText(const ComparisonVerdict& verdict)
{
    std::string text = verdict.message;
    // A start time of 0 leaves the message without its time line.
    if (verdict.startTime != 0) {
        const std::int64_t elapsed = CalendarSeconds() - verdict.startTime;
        // Whole seconds: begun at 100 and shown at 100 gives 0 and no line, shown at 103 gives 3.
        // A clock set back gives a negative count, which must not reach the unsigned cast below.
        if (elapsed > 0) {
            // TRANSLATORS: English keeps "seconds" for one second too.
            text += FormatText(TrN("\nThe comparison took %s seconds.",
                                   "\nThe comparison took %s seconds.",
                                   static_cast<std::uint64_t>(elapsed)),
                               {std::to_string(elapsed)});
        }
    }
    return text;
}

int CompareFiles(const char* file1, const char* file2, bool showResult, bool showErrors,
                 CompareObserver* observer)
{
    const CFileComparison comparison(file1, file2, showResult, observer);
    ShowVerdict(comparison.Verdict(), showResult, showErrors);
    // The comparison's code, not the box's answer, which is dropped.
    return comparison.Verdict().code;
}
