#pragma once

#include <string>

// Text of the program's code page (UTF-8, by its manifest) as the UTF-16 the
// wide system calls take.
std::wstring WideText(const std::string& text);
