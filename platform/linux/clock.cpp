/*
 * Gives the time in whole seconds, from a replacement function while one is set.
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
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SetClockForTesting(ClockFunction clock)
{
    g_clock = clock;
}
