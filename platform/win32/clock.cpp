#include "platform/clock.h"

#include <ctime>

namespace {
ClockFunction g_clock = nullptr;
}

std::int64_t _time64(std::nullptr_t)
{
    if (g_clock != nullptr)
        return g_clock();
    // The C runtime's own _time64, with its typed null argument.
    return static_cast<std::int64_t>(::_time64(static_cast<__time64_t*>(nullptr)));
}

void SetClockForTesting(ClockFunction clock)
{
    g_clock = clock;
}
