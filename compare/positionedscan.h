#pragma once

#include "compare/differences.h"
#include "compare/parting.h"
#include "compare/readplan.h"

#include <cstdint>

class CFile;

// Finds every difference of two open regular files, each `length` bytes long
// or longer by its size, from `from` on (the bytes before it being known to
// be equal), by reads at offsets: the rest of the common length in chunks
// on the threads the planner plans for; then on in turn, until the shorter
// file ends (the end is where reads end, whatever a size said), and the
// longer one is read to its end. Each range goes to `sink` in the files'
// order as soon as nothing more can join it, so that the ranges held at any
// time are those of a few chunks. A read error throws, once the ranges
// before it have gone out, and a stop asked for throws CCancelledRead.
DifferenceSummary ScanByPositionedReads(const CFile& first, const CFile& second, std::uint64_t from,
                                        std::uint64_t length, const ReadPlanner& planner,
                                        const ProgressReport& progress, DifferenceSink& sink);
