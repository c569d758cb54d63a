#include "app/application.h"
#include "platform/translation.h"

// The usage message of /?, as Windows users and their scripts have always
// seen it.
const char* const kUsageText =
    TrNoop("Korvello.exe /cmd /err \"File1\" \"File2\"\n"
           "Korvello.exe /doc\n"
           "Korvello.exe /?\n\n"
           "/cmd\tTriggers automated command-line mode.\n"
           "/err\tIndicates to display error messages.\n"
           "/doc\tOpens provided documentation.\n"
           "/?\tShows this usage example message.\n\n"
           "For more information, view the provided help documentation.");
