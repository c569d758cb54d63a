/*
 * Gives the time in seconds since 1970, or a test's clock while one is set.
 */
#include "platform/clock.h"

#include <ctime>

namespace {
ClockFunction g_clock = nullptr;
}

std::int64_t CalendarSeconds()
{
    if (g_clock != nullptr)
        return g_clock();
    // The C runtime's 64-bit calendar time.
    return static_cast<std::int64_t>(_time64(nullptr));
}

void SetClockForTesting(ClockFunction clock)
{
    g_clock = clock;
}
