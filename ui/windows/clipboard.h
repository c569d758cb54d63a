#pragma once

#include "hostplatform.h"

#include <string>

// Puts `text` on the clipboard, as its lines' own text (CR LF between
// them), for the window `owner`.
void PutTextOnClipboard(HWND owner, const std::string& text);
