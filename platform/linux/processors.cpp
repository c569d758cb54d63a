/*
 * Works out how many processors this process can use: the smaller of what its affinity mask allows
 * and what the CPU quotas of its cgroups allow. The quota side reads the process's own cgroup
 * list, then climbs from each cgroup that matters to its hierarchy's root, keeping the smallest
 * count met. There 0 stands for no limit, so a file that can't be opened or parsed doesn't lower
 * the answer. Nothing is cached between calls.
 */
#include "platform/linux/processors.h"

#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <sched.h>
#include <string>
#include <vector>

namespace {

// A whole number at the start of `text` (after blanks), or -1.
long long Number(std::string_view text)
{
    const auto start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos)
        return -1;
    long long value = -1;
    // Parsing stops at the first character that is no digit, so a newline after the number does no
    // harm.
    const auto [end, error] =
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : -1;
}

unsigned QuotaProcessors(long long quota, long long period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    // Rounds up, so part of a processor counts as a whole one: 150000 in 100000 gives 249999 /
    // 100000 = 2. The cap keeps the result within unsigned.
    return static_cast<unsigned>(std::min<long long>((quota + period - 1) / period, 1 << 20));
}

std::string FileText(const std::string& path)
{
    std::string text;
    if (FILE* const file = std::fopen(path.c_str(), "re")) {
        char buffer[512];
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        text.assign(buffer, got);
        std::fclose(file);
    }
    return text;
}

// A plain minimum would let 0, no limit, win over a real one: 0 and 4 must give 4.
unsigned Tighter(unsigned a, unsigned b)
{
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

// The tightest quota on the way from the cgroup at `path` under the
// hierarchy mounted at `root` up to the hierarchy's own root; 0 for none.
template <typename Quota>
unsigned TightestOnTheWay(const std::string& root, std::string path, Quota quotaAt)
{
    unsigned tightest = 0;
    for (;;) {
        tightest = Tighter(tightest, quotaAt(root + path));
        if (path.empty() || path == "/")
            return tightest;
        // "/a/b" becomes "/a", then the empty path, which is the root itself. A path that isn't
        // empty must hold a slash, since erasing at npos throws.
        path.erase(path.rfind('/'));
    }
}

// Whether a cgroup 1 line's list of controllers ("cpu,cpuacct") holds `name`.
bool NamesController(std::string_view controllers, std::string_view name)
{
    while (!controllers.empty()) {
        const std::size_t comma = controllers.find(',');
        // Whole names are compared, so "cpuset" does not pass for "cpu".
        if (controllers.substr(0, comma) == name)
            return true;
        if (comma == std::string_view::npos)
            break;
        controllers.remove_prefix(comma + 1);
    }
    return false;
}

// What the cgroups this process is in allow, version 2 and version 1 alike.
unsigned CgroupProcessors()
{
    unsigned tightest = 0;
    const std::string lines = FileText("/proc/self/cgroup");
    std::size_t at = 0;
    while (at < lines.size()) {
        std::size_t end = lines.find('\n', at);
        if (end == std::string::npos)
            end = lines.size();
        const std::string_view line(lines.data() + at, end - at);
        at = end + 1;
        const std::size_t colon1 = line.find(':');
        const std::size_t colon2 = line.find(':', colon1 + 1);
        if (colon1 == std::string_view::npos || colon2 == std::string_view::npos)
            continue;
        const std::string_view controllers = line.substr(colon1 + 1, colon2 - colon1 - 1);
        const std::string path(line.substr(colon2 + 1));
        // A version 2 line has no controllers, as in "0::/a"; a version 1 line may name them, as
        // in "4:cpu,cpuacct:/a". A mount point that isn't there yields 0 and changes nothing.
        if (controllers.empty()) {
            for (const char* root : {"/sys/fs/cgroup", "/sys/fs/cgroup/unified"})
                tightest =
                    Tighter(tightest, TightestOnTheWay(root, path, [](const std::string& at) {
                                return ProcessorsOfCpuMax(FileText(at + "/cpu.max"));
                            }));
        } else if (NamesController(controllers, "cpu")) {
            for (const char* root : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"})
                tightest =
                    Tighter(tightest, TightestOnTheWay(root, path, [](const std::string& at) {
                                return ProcessorsOfCfsQuota(FileText(at + "/cpu.cfs_quota_us"),
                                                            FileText(at + "/cpu.cfs_period_us"));
                            }));
        }
    }
    return tightest;
}

unsigned AffinityProcessors()
{
    // A set as large as the system may need: most have far fewer processors.
    for (std::size_t count = 1024; count <= (std::size_t{1} << 20); count *= 4) {
        cpu_set_t* const set = CPU_ALLOC(count);
        if (set == nullptr)
            return 1;
        const std::size_t size = CPU_ALLOC_SIZE(count);
        const int got = sched_getaffinity(0, size, set);
        const int processors = got == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got == 0)
            return static_cast<unsigned>(std::max(processors, 1));
        // EINVAL says the set is smaller than the kernel's own mask, so one four times larger is
        // tried; other failures settle for one processor.
        if (errno != EINVAL)
            return 1;
    }
    return 1;
}

} // namespace

unsigned ProcessorsOfCpuMax(std::string_view cpuMax)
{
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos || cpuMax.substr(0, blank) == "max")
        return 0;
    return QuotaProcessors(Number(cpuMax.substr(0, blank)), Number(cpuMax.substr(blank + 1)));
}

unsigned ProcessorsOfCfsQuota(std::string_view quota, std::string_view period)
{
    return QuotaProcessors(Number(quota), Number(period));
}

unsigned UsableProcessors()
{
    const unsigned allowed = AffinityProcessors();
    const unsigned quota = CgroupProcessors();
    // The affinity count is at least 1 and a quota of 0 is passed over, so the result is never 0.
    return quota != 0 ? std::min(allowed, quota) : allowed;
}
