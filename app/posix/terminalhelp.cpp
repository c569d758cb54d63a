/*
 * Holds the terminal's help and licence texts and writes text to standard output with the outcome
 * checked, so that a caller can turn a failed write into an exit status.
 */
#include "app/posix/terminalhelp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// The text repeats behaviour coded elsewhere and has to change with it, such as 1 for /cmd without
// a name. Status 232 is 1000 - 3 * 256. The /? stands in quotes because a shell takes a bare ? for
// a wildcard.
const char* const kTerminalHelp =
    "Usage: korvello /cmd [/err] FILE1 FILE2\n"
    "  or:  korvello /doc\n"
    "  or:  korvello '/?'\n"
    "  or:  korvello [FILE1 [FILE2]]\n"
    "  or:  korvello --help | --version\n"
    "Tell whether two files are byte-for-byte identical.\n"
    "\n"
    "  /cmd       compare FILE1 with FILE2 without a window; the verdict is the\n"
    "             exit status, and nothing is printed\n"
    "  /err       with /cmd: report a failure (a missing or unreadable file)\n"
    "  /doc       open the help page in the desktop's browser\n"
    "  /?         show the short usage message\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Without a switch, korvello opens its window, with FILE1 and FILE2 filled in.\n"
    "A switch is an argument that is exactly /cmd, /err, /doc or /?; every other\n"
    "argument is a file name. -h, --help and --version count only alone.\n"
    "\n"
    "With a display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set), /err and /?\n"
    "show a box that waits for OK. To get their text on the terminal instead:\n"
    "  DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= korvello /cmd /err FILE1 FILE2\n"
    "\n"
    "Exit status:\n"
    "  0     identical; also /?, --help, --version, and /doc once the page opened\n"
    "  232   different (code 1000, of which the system keeps the low 8 bits)\n"
    "  1     the comparison failed after both files were opened, or a file could\n"
    "        not be opened for no known cause; /cmd without a name\n"
    "  2     a name is no existing file (missing, or a folder), or the file\n"
    "        vanished before it was opened; only one name given\n"
    "  3-13  a file exists but could not be opened: 5 access denied, 11 another\n"
    "        program writes it, or it changed during the comparison\n"
    "  /doc: 2 page missing, 3 its folder missing, 5 unreadable, 8 out of memory,\n"
    "        31 no program to open it (install xdg-utils and a browser)\n"
    "\n"
    "Full documentation: 'man korvello', or the help page: 'korvello /doc'.\n";

const char* const kLicenseLine =
    "License MIT <https://opensource.org/licenses/MIT>: free software, with NO WARRANTY.";

int WriteToStandardOutput(const std::string& text)
{
    // An empty text counts as written, as 0 equals its size.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush comes first so that it runs even after a short write; buffered output may meet a
    // full disk only here.
    if (std::fflush(stdout) == 0 && written && !std::ferror(stdout))
        return 0;
    // Saved at once, because the fprintf below may itself change errno.
    const int error = errno;
    std::fprintf(stderr, "korvello: write error%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    return 1;
}
