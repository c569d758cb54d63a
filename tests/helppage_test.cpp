// The help page of each host, as the build writes it from the one source:
// each names what holds on its host and nothing that holds on the other alone.

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cctype>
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
};

const HostPage kPages[] = {
    {"Linux",
     KORVELLO_LINUX_PAGE,
     {"232", "$?", "-h", "--help", "--version", "standard error", "DISPLAY", "xdg-utils", "apt",
      "lease-break", "inotify", "/usr/share", "libkorvello_gui.so", "man korvello"}},
    {"Windows",
     KORVELLO_WINDOWS_PAGE,
     {"%ERRORLEVEL%", "cmd.exe", "PowerShell", "Start-Process", "Korvello.exe", "Program Files",
      "Start menu", "Send To", "Explorer", "msiexec", "LICENSE.txt",
      // 1000 as a status in the table of exit statuses
      "1000</td>"}},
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
