#pragma once

#include <string_view>

// How many processors' worth of time a cgroup's CPU quota allows, rounded
// up; 0 for no limit (or none that can be read). From a cgroup 2 `cpu.max`
// ("QUOTA PERIOD", or "max PERIOD"), or from cgroup 1's
// `cpu.cfs_quota_us` and `cpu.cfs_period_us` (-1 for no limit).
unsigned ProcessorsOfCpuMax(std::string_view cpuMax);
unsigned ProcessorsOfCfsQuota(std::string_view quota, std::string_view period);
