// How many processors a comparison may use: what the process's affinity
// allows, and on Linux what a cgroup's CPU quota allows.

#include "platform/process.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/linux/processors.h"

#include <sched.h>
#endif

namespace {

// Runs `body` with this process allowed one processor only, then as before.
template <typename Body> void OnOneProcessor(Body body)
{
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    // Keeps the lowest set bit alone: 1100 and its two's complement 0100 give 0100.
    const DWORD_PTR lowest = process & (~process + 1);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), lowest));
    body();
    SetProcessAffinityMask(GetCurrentProcess(), process);
#else
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    // Ends because a process is allowed at least one processor. That one is taken, as processor 0
    // may not be in the set.
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // A failed assertion in `body` returns from `body` only, so the old set is still restored and
    // later tests aren't held to one processor.
    body();
    sched_setaffinity(0, sizeof before, &before);
#endif
}

TEST(Processors, TheAffinityLimitsThem)
{
    const unsigned all = UsableProcessors();
    EXPECT_GE(all, 1u);
    OnOneProcessor([] { EXPECT_EQ(UsableProcessors(), 1u); });
    // The count must follow the affinity at each call; one remembered from the first call would
    // fail above on a machine with several processors.
    EXPECT_EQ(UsableProcessors(), all);
}

#ifndef _WIN32
TEST(Processors, ACgroupQuotaLimitsThemRoundedUp)
{
    // 0 stands for no limit found, be it "max" or unreadable text. 150000 of 100000 is 1.5 and
    // gives 2.
    const struct
    {
        const char* cpuMax;
        unsigned processors;
    } v2[] = {
        {"max 100000\n", 0},
        {"200000 100000\n", 2},
        {"150000 100000\n", 2},
        {"50000 100000", 1},
        {"", 0},
        {"garbage", 0},
        {"-1 100000", 0},
    };
    for (const auto& c : v2)
        EXPECT_EQ(ProcessorsOfCpuMax(c.cpuMax), c.processors) << c.cpuMax;
    // Here quota and period are separate texts; a period of 0 gives 0 and no division.
    const struct
    {
        const char* quota;
        const char* period;
        unsigned processors;
    } v1[] = {
        {"-1\n", "100000\n", 0},    {"400000\n", "100000\n", 4},
        {"10000\n", "100000\n", 1}, {"", "", 0},
        {"300000\n", "0\n", 0},
    };
    for (const auto& c : v1)
        EXPECT_EQ(ProcessorsOfCfsQuota(c.quota, c.period), c.processors) << c.quota;
}
#endif

} // namespace
