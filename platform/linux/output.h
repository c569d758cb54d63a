#pragma once

#include <cstdio>
#include <string>

// Writes `text` whole to `stream` and flushes it; false when that failed,
// with errno saying why.
bool WriteWhole(std::FILE* stream, const std::string& text);

// Writes `text` to standard output. When that fails, says so on standard
// error ("korvello: write error: No space left on device"), except where the
// reader has gone (a closed pipe), and returns false.
bool WriteToStandardOutput(const std::string& text);
