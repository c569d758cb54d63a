#pragma once

#include <cstdint>

// Calendar time in whole seconds.
std::int64_t CalendarSeconds();

// Puts a clock of a test's own in place of the system's; null restores it.
using ClockFunction = std::int64_t (*)();
void SetClockForTesting(ClockFunction clock);
