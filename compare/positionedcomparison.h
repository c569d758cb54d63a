#pragma once

#include "compare/parting.h"
#include "compare/readplan.h"

#include <cstdint>

class CFile;

// Compares two open regular files, each `length` bytes long or longer by its
// size, by reads at offsets: the start of the common length on the calling
// thread, the rest of it in chunks on the threads the planner plans for, each
// chunk compared in place as it arrives; then what lies beyond, from
// there on, in turn, until either file ends (the end is where reads end,
// whatever a size said). Where they part is what a comparison from the
// first byte on would find: the first differing byte, with every byte before
// it compared, or the end of the file that ended first. What ends it early,
// it meets as such a comparison would: a read error throws the failure that
// comes first in the files, and a stop asked for throws CCancelledRead, once
// every thread has stopped.
Parting CompareByPositionedReads(const CFile& first, const CFile& second, std::uint64_t length,
                                 const ReadPlanner& planner, const ProgressReport& progress);
