#pragma once

#include "compare/differences.h"
#include "compare/parting.h"

#include <cstdint>

class CFile;

// Finds every difference of two open files read as streams from where they
// stand, `from` bytes into each (the bytes before being known to be equal),
// to the end of the shorter; then reads the longer one to its end. Each
// range goes to `sink` in the files' order as soon as nothing more can join
// it. A read error throws, once the ranges before it have gone out, and a
// stop asked for throws CCancelledRead.
DifferenceSummary ScanAsStreams(CFile& first, CFile& second, std::uint64_t from,
                                const ProgressReport& progress, DifferenceSink& sink);
