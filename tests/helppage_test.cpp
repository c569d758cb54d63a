// The help page of each host, as the build writes it from the one source:
// each names what holds on its host and nothing that holds on the other alone,
// and words the program's messages and statuses as the program has them; the
// man page and --help say the same of the statuses.

#include "app/linux/terminalhelp.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "tests/support/recorder.h"
#include "tests/support/tempdir.h"
#include "ui/verdictbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace {

// Whether `word` stands in `page` as a word of its own: a letter, digit,
// hyphen or underscore at either end of it is not continued by another one
// (232 is not in 2320, -h is not in --help).
bool Names(const std::string& page, const std::string& word)
{
    const auto inWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    };
    for (std::size_t at = page.find(word); at != std::string::npos; at = page.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startsFree = at == 0 || !inWord(word.front()) || !inWord(page[at - 1]);
        const bool endsFree = end == page.size() || !inWord(word.back()) || !inWord(page[end]);
        if (startsFree && endsFree)
            return true;
    }
    return false;
}

struct HostPage
{
    const char* host;
    std::string path;
    // What holds on this host alone.
    std::vector<std::string> words;
    // The causes of an open failure that the host's program gives.
    std::vector<int> causes;
};

const HostPage kPages[] = {
    {"Linux",
     KORVELLO_LINUX_PAGE,
     {"232", "$?", "-h", "--help", "--version", "standard error", "DISPLAY", "xdg-utils", "apt",
      "lease-break", "inotify", "/usr/share", "libkorvello_gui.so", "man korvello",
      // how to stop /cmd on a pipe that nobody writes to
      "timeout 10"},
     {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13}},
    {"Windows",
     KORVELLO_WINDOWS_PAGE,
     {"%ERRORLEVEL%", "cmd.exe", "PowerShell", "Start-Process", "Korvello.exe", "Program Files",
      "Start menu", "Send To", "Explorer", "msiexec", "LICENSE.txt", "Task Manager", "taskkill",
      // 1000 as a status in the table of exit statuses
      "1000</td>"},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
};

TEST(HelpPage, NamesWhatHoldsOnItsHostAndNothingOfTheOther)
{
    for (const HostPage& page : kPages) {
        const std::string text = ReadAll(page.path);
        ASSERT_NE(text.find("</html>"), std::string::npos) << page.path;
        for (const HostPage& other : kPages) {
            for (const std::string& word : other.words) {
                if (&other == &page)
                    EXPECT_TRUE(Names(text, word)) << "the " << page.host << " page lacks " << word;
                else
                    EXPECT_FALSE(Names(text, word))
                        << "the " << page.host << " page names " << word << " of " << other.host;
            }
        }
    }
}

// The table of causes holds a row for each cause of its host, with the
// program's own message, and none for another.
TEST(HelpPage, CausesAreThoseOfItsHostWithTheProgramsMessages)
{
    for (const HostPage& page : kPages) {
        const std::string text = ReadAll(page.path);
        const std::size_t start = text.find("<tr><th>Cause</th>");
        ASSERT_NE(start, std::string::npos) << page.path;
        const std::string table = text.substr(start, text.find("</table>", start) - start);
        for (int cause = 0; cause <= 15; ++cause) {
            char message[256];
            CFileException(cause, 0, "<i>file</i>").GetErrorMessage(message, sizeof message);
            const std::string number = "<tr><td>" + std::to_string(cause) + "</td>";
            const std::string row = number + "<td>" + message + "</td>";
            if (std::find(page.causes.begin(), page.causes.end(), cause) != page.causes.end())
                EXPECT_NE(table.find(row), std::string::npos) << page.host << ": " << row;
            else
                EXPECT_EQ(table.find(number), std::string::npos) << page.host << ": " << number;
        }
    }
}

// The status of an open failure is its cause: the range the status tables
// give runs from 3 to the host's last cause, and the man page and --help,
// which are the Linux program's, say the same of it.
TEST(HelpPage, TheStatusOfAnOpenFailureSpansTheHostsCauses)
{
    for (const HostPage& page : kPages) {
        const std::string range = "3 to " + std::to_string(page.causes.back());
        EXPECT_NE(ReadAll(page.path).find("<tr><td>" + range + "</td>"), std::string::npos)
            << page.host << ": " << range;
    }
    const std::vector<int>& linuxCauses = kPages[0].causes;
    const std::string last = std::to_string(linuxCauses.back());
    EXPECT_NE(std::string(kTerminalHelp).find("\n  3-" + last + "  "), std::string::npos);

    // The man page lists each cause with its number.
    const std::string man = ReadAll(KORVELLO_MAN_PAGE);
    const std::size_t start = man.find(".B 3\\(en" + last + "\n");
    ASSERT_NE(start, std::string::npos) << "3\\(en" << last;
    const std::string paragraph = man.substr(start, man.find(".PP", start) - start);
    const std::regex numbered(R"((\d+) [a-z])");
    std::vector<int> listed;
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), numbered);
         it != std::sregex_iterator(); ++it)
        listed.push_back(std::stoi((*it)[1]));
    EXPECT_EQ(listed, std::vector<int>(linuxCauses.begin() + 2, linuxCauses.end()));
}

// The table of messages words the engine's verdicts and failures as the
// program does.
TEST(HelpPage, MessagesAreTheProgramsOwn)
{
    TempDir dir;
    const std::string a = dir.Write("a", "one"), same = dir.Write("same", "one");
    const std::string other = dir.Write("other", "two"), gone = dir / "gone";
    struct
    {
        const std::string& second;
        std::int64_t seconds;
        // What stands in the page for what varies.
        std::string shown, inPage;
    } cases[] = {
        {same, 0, "", ""},
        {other, 0, "", ""},
        {same, 7, " 7 ", " <i>n</i> "},
        {gone, 0, gone, "<i>path</i>"},
    };
    for (const auto& c : cases) {
        const std::int64_t ticks[] = {1700000000, 1700000000 + c.seconds};
        static const std::int64_t* next;
        next = ticks;
        SetClockForTesting([] { return *next++; });
        RecordingPresenter boxes;
        CompareFiles(a.c_str(), c.second.c_str(), true, true);
        SetClockForTesting(nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        std::string message = boxes.boxes[0].text;
        if (!c.shown.empty())
            message.replace(message.find(c.shown), c.shown.size(), c.inPage);
        for (const HostPage& page : kPages) {
            EXPECT_NE(ReadAll(page.path).find("<tr><td><pre>" + message + "</pre></td>"),
                      std::string::npos)
                << page.host << ": " << message;
        }
    }
}

// The window's paragraph gives the rule for the time line as the Messages
// table does, which is the program's (the box's own tests hold it to that):
// the clock's second moved on during the comparison, however short it was.
TEST(HelpPage, TheTimeLineHasTheProgramsRuleThroughout)
{
    const std::string rule = "the clock's second moved on";
    for (const HostPage& page : kPages) {
        const std::string text = ReadAll(page.path);
        const std::size_t item = text.find("<li><b>Compare</b>");
        ASSERT_NE(item, std::string::npos) << page.host;
        const std::string compare = text.substr(item, text.find("</li>", item) - item);
        EXPECT_NE(compare.find("says how long"), std::string::npos) << page.host;
        EXPECT_NE(compare.find(rule), std::string::npos) << page.host << ": " << compare;
        const std::size_t row = text.find("The comparison took <i>n</i> seconds.</pre>");
        ASSERT_NE(row, std::string::npos) << page.host;
        EXPECT_NE(text.substr(row, text.find("</tr>", row) - row).find(rule), std::string::npos)
            << page.host;
    }
}

TEST(HelpPage, WordsAreFoundWhole)
{
    struct
    {
        const char* text;
        const char* word;
        bool named;
    } cases[] = {
        {"status 232 means", "232", true}, {"2320 bytes", "232", false},
        {"<code>-h</code>", "-h", true},   {"--help", "-h", false},
        {"echo $?", "$?", true},           {"Program Files\\", "Program Files", true},
        {"adapt", "apt", false},           {"WAYLAND_DISPLAY=", "DISPLAY", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(c.text, c.word), c.named) << c.text << " / " << c.word;
}

} // namespace
