#pragma once

#include "compare/parting.h"

class CFile;

// Compares two open files read from where they stand to their ends, as
// streams: pipes, devices and files whose size says nothing of what they
// hold. Where they part is the first unequal byte, or the end of either;
// each file stands there afterwards. A read error throws, as does a stop
// asked for (CCancelledRead).
Parting CompareAsStreams(CFile& first, CFile& second, const ProgressReport& progress);
