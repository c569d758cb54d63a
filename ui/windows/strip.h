#pragma once

#include "hostplatform.h"

#include <cstdint>
#include <vector>

// The window class of the strip that stands for the whole length of two
// files (KorvelloStrip in the resource script), in cells from left to
// right: each marked where bytes differ in it, or hatched where only the
// longer file goes on. It scales with the window, and takes the focus.
inline constexpr char kStripClass[] = "KorvelloStrip";

// Makes the class known, once, before a dialog that holds a strip is made.
void RegisterStripClass();

// The strip's cells: 0 equal, 1 bytes differ, 2 only the longer file's.
void SetStripCells(HWND strip, const std::vector<std::uint8_t>& cells);
