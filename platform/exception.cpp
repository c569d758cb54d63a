/*
 * Builds the text of a failure and copies it into a caller's buffer. GetErrorMessage asks the
 * virtual Text for the words, so a new kind of failure has only to supply those. A CFileException
 * picks a pattern by its cause, has it translated and puts the file's name in.
 */
#include "platform/exception.h"

#include "platform/text.h"
#include "platform/translation.h"

#include <cstring>
#include <string_view>

bool CException::GetErrorMessage(char* buffer, unsigned size) const
{
    if (buffer == nullptr || size == 0)
        return false;
    const std::string text = Text();
    // One byte is kept back for the terminating zero.
    const std::size_t length = Utf8PrefixLength(text, size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return true;
}

namespace {

// Each text names the file where it says %1.
// TRANSLATORS: %1 stands for the file's name.
constexpr const char* kCauseTexts[] = {
    TrNoop("No error occurred."),
    TrNoop("An unknown error occurred while accessing %1."),
    TrNoop("%1 was not found."),
    TrNoop("%1 contains an invalid path."),
    TrNoop("%1 could not be opened because there are too many open files."),
    TrNoop("Access to %1 was denied."),
    TrNoop("An invalid file handle was associated with %1."),
    TrNoop("%1 could not be removed because it is the current directory."),
    TrNoop("%1 could not be created because the directory is full."),
    TrNoop("Seek failed on %1"),
    TrNoop("A hardware I/O error was reported while accessing %1."),
    TrNoop("A sharing violation occurred while accessing %1."),
    TrNoop("A locking violation occurred while accessing %1."),
    TrNoop("Disk full while accessing %1."),
    TrNoop("An attempt was made to access %1 past its end."),
};

} // namespace

std::string CFileException::Text() const
{
    const auto count = static_cast<int>(std::size(kCauseTexts));
    // The cause is the index, so the texts must keep the order of CFileException::Cause; a number
    // outside 0 to 14 takes the generic text.
    const std::string_view pattern = Tr(
        (m_cause >= 0 && m_cause < count) ? kCauseTexts[m_cause] : kCauseTexts[genericException]);
    std::string text;
    // The name goes in after translation, as a translation may move %1. Cause 2 with "a.txt" gives
    // "a.txt was not found."; a pattern without %1 stays whole.
    const std::size_t at = pattern.find("%1");
    text.append(pattern.substr(0, at));
    if (at != std::string_view::npos) {
        text.append(m_strFileName);
        text.append(pattern.substr(at + 2));
    }
    return text;
}
