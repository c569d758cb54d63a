#pragma once

#include <string>

// Writes `text` to the program's standard output: a terminal, a pipe or a
// file it was redirected to; on Windows, where a windowed program has none of
// its own, the console it was started from, and a file or a pipe gets its
// lines ended as Windows ends them. False when it could not be written (the
// reader gone, the disk full, no console at all).
bool PrintToStandardOutput(const std::string& text);
