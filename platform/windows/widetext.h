#pragma once

#include "hostplatform.h"

#include <string>

// Text of the program's code page (UTF-8, by its manifest) as the UTF-16 the
// wide system calls take, and back.
std::wstring WideText(const std::string& text);
std::string NarrowText(const std::wstring& text);

// The text of a window or a control.
std::string WindowText(HWND window);

// A text as a multi-line field shows it and the clipboard takes it: each line
// ended by CR LF.
std::wstring FieldText(const std::string& text);

// A file name as the wide file calls take it. A name too long for a plain
// call is made a full path under the \\?\ prefix, which takes names up to the
// system's own limit; shorter ones stay as they are (so that device names
// like NUL keep working).
std::wstring SystemFileName(const char* path);

// The full path of `name` as the system resolves it (against the current
// folder and drive); empty where it can't.
std::wstring FullPathName(const std::wstring& name);

// Whether the system can take `name` at all, however it is written: not a
// folder or file name of more than 255 characters, nor a whole beyond 32767.
enum class NameLimit
{
    None,
    Part,
    Whole
};
NameLimit NameBeyondTheSystem(const std::wstring& name);
