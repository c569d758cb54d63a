#pragma once

// The usage message of /?, word for word as users and their scripts see it:
// written out here, so that any change to the program's text shows.
inline constexpr char kExpectedUsageText[] =
    "Korvello.exe /cmd /err \"File1\" \"File2\"\n"
    "Korvello.exe /doc\n"
    "Korvello.exe /?\n"
    "\n"
    "/cmd\tTriggers automated command-line mode.\n"
    "/err\tIndicates to display error messages.\n"
    "/doc\tOpens provided documentation.\n"
    "/?\tShows this usage example message.\n"
    "\n"
    "For more information, view the provided help documentation.";
