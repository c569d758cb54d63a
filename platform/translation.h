#pragma once

#include <cstdint>
#include <string>

// The program's texts in the user's language, looked up by their English
// text, as gettext looks them up: Tr("Files are identical.") reads as it is
// used. Where the user's language has no catalogue, or the catalogue no
// such text, the English text itself comes back, byte for byte.
//
// The catalogues are made from po/: the template extracted from these calls
// (and from the resource script), a .po file for each language. Linux finds
// its catalogue as gettext does (LANGUAGE, LC_ALL, LC_MESSAGES, LANG);
// Windows in the language library of the user's display language beside the
// program.

// Chooses the language and opens its catalogue: once, at start-up, before
// any text is looked up.
void InitTranslations();

// The text in the user's language.
const char* Tr(const char* english);
// One of two texts that differ by a count, as the language's plural forms
// have it: `one` where the count is 1 in English, `many` otherwise.
const char* TrN(const char* one, const char* many, std::uint64_t count);
// A text that means something else elsewhere ("File" as a menu and as a
// label): the context tells the two apart.
const char* TrC(const char* context, const char* english);

// Marks a text for the template where it stands (in a table, say), to be
// looked up with Tr where it is used.
constexpr const char* TrNoop(const char* english)
{
    return english;
}

// The language of the catalogue in use, as a language code with its region
// where the catalogue names one ("de", "zh_CN"); empty for English.
std::string CatalogueLanguage();
