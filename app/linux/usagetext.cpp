#include "app/application.h"
#include "platform/translation.h"

// The usage message of /?: the commands as a Linux user types them, as
// --help names them (app/linux/terminalhelp.cpp).
const char* const kUsageText =
    TrNoop("korvello /cmd [/err] FILE1 FILE2\n"
           "korvello /doc\n"
           "korvello '/?'\n\n"
           "/cmd\tTriggers automated command-line mode.\n"
           "/err\tIndicates to display error messages.\n"
           "/doc\tOpens provided documentation.\n"
           "/?\tShows this usage example message.\n\n"
           "For more information, view the provided help documentation.");
