// Measures whole processes side by side in one run: korvello /cmd against
// cmp -s and diff -q (GNU diffutils), against hashing both files (xxhsum -H3,
// b3sum), and against programs that only read (the floors: one thread, and
// the threads and chunks of korvello's own plan). Large pairs warm in both
// states the page cache keeps a file in, pinned to 2 processors, to 8 and to
// all, idle and under load (a spinning process on each processor of the run);
// large pairs cold; small calls; peak memory. Prints medians and ratios;
// asserts nothing.
//
//   korvello_bench KORVELLO READFLOOR MAXRSS

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawnp, so that the measured programs inherit this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kKiB = 1ull << 10, kMiB = 1ull << 20, kGiB = 1ull << 30;
// An exit status keeps only the low 8 bits: 1000 - 3 * 256 = 232.
constexpr int kDifferent = 232; // korvello's 1000, in 8 bits

// --- running programs ---

struct Program
{
    // More than a label: WarmRuns looks programs up by this text, and PrintTable knows the floors
    // by the prefix "read floor", so a changed name has to be changed there too.
    std::string name;
    std::vector<std::string> argv;
    int status; // the exit status it gives for the pair it is run on
};

// Runs a command with its output thrown away (a hasher's progress too): the
// seconds it took.
double RunTimed(const std::vector<std::string>& argv, int expected)
{
    // The pointers borrow from argv, which outlives the child's start, and the list must end in a
    // null pointer. The const_cast only satisfies posix_spawnp's signature; the strings are not
    // modified.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The clock starts after the file actions are set up and stops once the child has been waited
    // for, so a figure holds process start, work and exit, but none of this function's
    // preparation.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    // A child ended by a signal gives -1, which matches no expected status. A wrong status ends
    // the whole benchmark, because the time of a comparison that failed or answered wrongly would
    // say nothing.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != expected) {
        std::fprintf(stderr, "%s ended with %d, not %d\n", args[0], code, expected);
        std::exit(2);
    }
    return took.count();
}

// Takes its values by copy because it sorts them, and needs at least one. An odd count gives the
// middle value, an even one the mean of the two middle ones: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs each measure `rounds` times, the order reversed every other round, and
// returns the median of each. `before` runs before each single measure.
std::vector<double> Alternate(const std::vector<std::function<double()>>& measures, int rounds,
                              const std::function<void()>& before = {})
{
    std::vector<std::vector<double>> times(measures.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < measures.size(); ++k) {
            // With three measures, even rounds run 0, 1, 2 and odd rounds 2, 1, 0, so a slow drift
            // of the machine does not always fall on the same measure. Times are filed under i,
            // the measure's own index, so the medians come back in the order the measures were
            // given.
            const std::size_t i = round % 2 == 0 ? k : measures.size() - 1 - k;
            if (before)
                before();
            times[i].push_back(measures[i]());
        }
    }
    std::vector<double> medians;
    for (const auto& t : times)
        medians.push_back(Median(t));
    return medians;
}

// Single quotes make the shell that popen starts pass blanks and special characters through
// unchanged. The arguments themselves must hold no single quote.
std::string CommandText(const std::vector<std::string>& argv)
{
    std::string line;
    for (const std::string& arg : argv)
        line += (line.empty() ? "" : " ") + ("'" + arg + "'");
    return line;
}

// The first line a command prints, or "".
std::string Output(const std::string& line)
{
    std::string text;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        // One fgets call reads a single line, at most 511 characters of it. A command that prints
        // nothing leaves the text empty, which PlanText and PeakKiB turn into an answer of their
        // own.
        char buffer[512];
        if (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            text = buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// --- processors ---

struct Processors
{
    // Begins with the number of processors, as in "2 CPUs". WarmRuns reads that number back from
    // the column's name to choose the aims, so it has to stay in front.
    std::string name;
    cpu_set_t set;
    int count;
};

// Reads the current mask, so the answer is narrower while a Pinned object lives. That is why main
// builds its processor sets before it pins anything.
cpu_set_t Allowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

// The first `count` processors of those this run may use, or all of them.
Processors FirstProcessors(int count)
{
    const cpu_set_t allowed = Allowed();
    Processors chosen{"", {}, 0};
    CPU_ZERO(&chosen.set);
    // A count of 0 lifts the limit. Processor numbers need not be contiguous: with 0, 2 and 5
    // allowed, a count of 2 chooses 0 and 2.
    for (int cpu = 0; cpu < CPU_SETSIZE && (count == 0 || chosen.count < count); ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen.set);
            ++chosen.count;
        }
    }
    // Named by what was found, not by what was asked for: a request for 8 where 4 are allowed is
    // called "4 CPUs".
    chosen.name = std::to_string(chosen.count) + " CPUs";
    return chosen;
}

// This process, and what it starts, pinned to `processors` while it lasts.
class Pinned
{
public:
    // The initializer saves the old mask before the body replaces it; the destructor puts it back.
    // Programs started in between inherit the narrowed mask, which is how the pinning reaches
    // them.
    explicit Pinned(const Processors& processors) : m_before(Allowed())
    {
        sched_setaffinity(0, sizeof processors.set, &processors.set);
    }
    ~Pinned() { sched_setaffinity(0, sizeof m_before, &m_before); }
    // A copy would restore the mask a second time, at the end of its own life.
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

private:
    cpu_set_t m_before;
};

// A spinning process on each processor the run may use, while the object lasts.
class Load
{
public:
    // Create it after Pinned: the forked children inherit the mask in force at that moment, and so
    // compete for the very processors the measured programs run on.
    explicit Load(int processors)
    {
        for (int i = 0; i < processors; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                // The atomic addition gives the endless loop an effect the compiler has to
                // respect. The child never leaves this loop, so it runs none of the parent's code
                // or destructors.
                std::atomic<unsigned long> spin{0};
                for (;;)
                    spin.fetch_add(1, std::memory_order_relaxed);
            }
            m_children.push_back(child);
        }
    }
    ~Load()
    {
        for (const pid_t child : m_children) {
            // SIGKILL is what ends the endless loop, and waitpid then collects the child, so that
            // the spinner is gone before the next measurement and leaves no zombie.
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::vector<pid_t> m_children;
};

// --- files and the page cache ---

// Pseudo-random bytes, so that no layer can shortcut them, written `piece`
// bytes at a time: the page cache keeps a file in pieces as large as those it
// was written in (up to its largest), and reads them at different speeds.
void WriteRandom(const std::string& path, std::uint64_t size, std::uint64_t seed, std::size_t piece)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // 8 MiB / 8 = 1,048,576 words of 8 bytes. Data is generated in blocks of this size whatever
    // the piece, so the piece changes only how the bytes are written, not what they are.
    std::vector<std::uint64_t> chunk(8 * kMiB / 8);
    // The shifts and XORs below would keep a state of 0 at 0 for ever, so the lowest bit is forced
    // on. Seeds 2 and 3 therefore give the same bytes.
    std::uint64_t x = seed | 1;
    for (std::uint64_t written = 0; written < size;) {
        for (auto& word : chunk) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            word = x;
        }
        const auto* bytes = reinterpret_cast<const char*>(chunk.data());
        // Cuts the last block to what is left: a 1 KiB file takes 1,024 bytes of the first block
        // and is done.
        const std::uint64_t n = std::min<std::uint64_t>(size - written, chunk.size() * 8);
        // With 4 KiB pieces a full 8 MiB block takes 2,048 writes; with 8 MiB pieces it takes one.
        for (std::uint64_t at = 0; at < n; at += piece)
            (void)!write(fd, bytes + at, std::min<std::uint64_t>(piece, n - at));
        written += n;
    }
    close(fd);
}

// The same bytes as `from`, in the same pieces, with the byte at `at` changed.
void CopyWithByteFlipped(const std::string& from, const std::string& to, std::uint64_t at,
                         std::size_t piece)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<char> buffer(piece);
    std::uint64_t offset = 0;
    for (ssize_t got; (got = read(in, buffer.data(), piece)) > 0; offset += got) {
        // The offset counts from the start of the file, so the test finds the one block that holds
        // the byte. For the last byte of 1 GiB in full 8 MiB reads, that is index 8,388,607 of the
        // final block. XOR with a nonzero value always changes the byte; an offset at or past the
        // end changes nothing and leaves a plain copy.
        if (at >= offset && at < offset + static_cast<std::uint64_t>(got))
            buffer[at - offset] = static_cast<char>(buffer[at - offset] ^ 0x5A);
        (void)!write(out, buffer.data(), static_cast<std::size_t>(got));
    }
    close(in);
    close(out);
}

// The key includes its colon, as in "MemAvailable:", so that it matches one whole name. The value
// starts after it, atol skipping the blanks. A missing key gives -1; in LargePair::Make two such
// answers cancel out to a growth of 0.
long MemInfoKiB(const char* key)
{
    std::ifstream in("/proc/meminfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key) + 1);
    }
    return -1;
}

// The share of the file's pages in the page cache, 0 to 1.
double Resident(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info = {};
    // An empty file is answered here because a mapping of length 0 is an error, and the share of
    // no pages has no meaning.
    if (fd < 0 || fstat(fd, &info) != 0 || info.st_size == 0) {
        if (fd >= 0)
            close(fd);
        return 0;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    // The mapping stays valid without the descriptor, so it can be closed before the result is
    // even checked.
    close(fd);
    if (map == MAP_FAILED)
        return 0;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // One byte for each page, rounded up: with 4,096-byte pages, 5,000 bytes need (5,000 + 4,095)
    // / 4,096 = 2.
    std::vector<unsigned char> pages((size + page - 1) / page);
    double share = 0;
    // mincore reports on the pages without reading them. The mapping is never touched either, so
    // asking does not bring a page into the cache and ColdRuns can check right before a
    // measurement.
    if (mincore(map, size, pages.data()) == 0) {
        std::size_t in = 0;
        // Only the lowest bit of each byte tells whether the page is resident; the others are
        // masked off.
        for (unsigned char p : pages)
            in += p & 1;
        share = static_cast<double>(in) / static_cast<double>(pages.size());
    }
    munmap(map, size);
    return share;
}

void Evict(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // POSIX_FADV_DONTNEED does not drop pages that still wait to be written, so freshly made files
    // are flushed first. Offset 0 with length 0 covers the whole file.
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

void ReadThrough(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> buffer(kMiB);
    // The bytes are discarded; the reading itself is what fills the page cache. End of file and a
    // read error both end the loop.
    while (fd >= 0 && read(fd, buffer.data(), buffer.size()) > 0) {
    }
    if (fd >= 0)
        close(fd);
}

// A pair of large files that differ in their last byte, kept as its pieces
// were written.
struct LargePair
{
    std::string a;
    std::string b;
    std::uint64_t size;
    std::size_t piece;
    long hugeKiB = 0; // what FileHugePages grew by while it was written

    // The counter is read on both sides of the writing, so hugeKiB also includes what other
    // processes changed meanwhile. The last byte is the one flipped, which makes a comparison go
    // through the whole pair before it can find a difference.
    void Make(std::uint64_t seed)
    {
        const long before = MemInfoKiB("FileHugePages:");
        WriteRandom(a, size, seed, piece);
        CopyWithByteFlipped(a, b, size - 1, piece);
        hugeKiB = MemInfoKiB("FileHugePages:") - before;
    }

    // Both files wholly in the page cache, in the pieces they were written in:
    // reading pages back in would put them in large blocks, so a pair written
    // in small pieces that lost pages is written again.
    void KeepWarm(std::uint64_t seed)
    {
        // Allows for a few lost pages: 1 GiB in 4 KiB pages is 262,144 pages, of which up to 262
        // may be missing.
        if (Resident(a) > 0.999 && Resident(b) > 0.999)
            return;
        // The 4 KiB pair falls below this bound and is rewritten, with the same seed and so the
        // same bytes; the 8 MiB pairs are only read back in.
        if (piece < 64 * kKiB) {
            Make(seed);
        } else {
            ReadThrough(a);
            ReadThrough(b);
        }
    }
};

// Whole units only, the rest cut off: 8 GiB prints as "8 GiB", and 64 MiB, below the first bound,
// as "64 MiB".
std::string Size(std::uint64_t bytes)
{
    return bytes >= kGiB ? std::to_string(bytes / kGiB) + " GiB"
                         : std::to_string(bytes / kMiB) + " MiB";
}

// --- the machine ---

std::string FirstLine(const std::string& path, const std::string& prefix)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Skips the colon and the one blank after it. /proc/meminfo pads its numbers with more
        // blanks, which PrintMachine removes itself.
        if (line.rfind(prefix, 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown";
}

bool InVirtualMachine()
{
    // x86 kernels list this flag when they run under a hypervisor. Where /proc/cpuinfo has no
    // "flags" line the text is "unknown", and the answer is no.
    return FirstLine("/proc/cpuinfo", "flags").find(" hypervisor") != std::string::npos;
}

void PrintMachine(const std::string& folder)
{
    utsname name{};
    uname(&name);
    std::string memory = FirstLine("/proc/meminfo", "MemTotal");
    memory.erase(0, memory.find_first_not_of(' '));
    std::printf("machine: %s %s, %s, %d processors for this run (%ld online), %s%s\n", name.sysname,
                name.release, FirstLine("/proc/cpuinfo", "model name").c_str(),
                FirstProcessors(0).count, sysconf(_SC_NPROCESSORS_ONLN), memory.c_str(),
                InVirtualMachine() ? ", a virtual machine" : "");
    struct statfs where = {};
    statfs(folder.c_str(), &where);
    std::printf("data: %s, on %s\n", folder.c_str(),
                where.f_type == 0xEF53       ? "ext4"
                : where.f_type == 0x01021994 ? "tmpfs (cold runs then read memory)"
                                             : "another file system");
    // Only standard output comes through popen's pipe, hence the redirection for xxhsum, which
    // prints its version on standard error.
    for (const char* peer :
         {"cmp --version", "diff --version", "xxhsum --version 2>&1", "b3sum --version"})
        std::printf("peer: %s\n", Output(peer).c_str());
    std::fflush(stdout);
}

// --- tables ---

struct Column
{
    std::string name;
    // In the order of the program list, with korvello at index 0; the ratios and aims rely on
    // that.
    std::vector<double> medians; // one for each program
};

void PrintTable(const std::vector<Program>& programs, const std::vector<Column>& columns)
{
    std::printf("   %-24s", "");
    for (const Column& column : columns)
        std::printf("  %19s", column.name.c_str());
    std::printf("\n");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("   %-24s", programs[p].name.c_str());
        for (const Column& column : columns) {
            // Both ratios are taken within one column. With korvello at 0.100 s, a peer at 0.350 s
            // shows 3.50x, its time over korvello's, while a floor at 0.080 s shows k/f 1.25,
            // korvello's time over its own.
            const double mine = column.medians[0];
            const double it = column.medians[p];
            char cell[64];
            if (p == 0)
                std::snprintf(cell, sizeof cell, "%.3f s", it);
            else if (programs[p].name.rfind("read floor", 0) == 0)
                std::snprintf(cell, sizeof cell, "%.3f (k/f %.2f)", it, mine / it);
            else
                std::snprintf(cell, sizeof cell, "%.3f (%.2fx)", it, it / mine);
            std::printf("  %19s", cell);
        }
        std::printf("\n");
    }
    std::printf("   (x: how many times as fast korvello is; k/f: korvello's time over the "
                "floor's)\n");
    std::fflush(stdout);
}

struct Tools
{
    std::string korvello;
    std::string floor;
    std::string maxrss;
};

// The order is part of the contract: korvello comes first for PrintTable, and without peers the
// rows are korvello, cmp, the one-thread floor and the parallel floor, which ColdRuns takes by
// position. The comparing programs must report a difference, the hashers and floors plain success.
std::vector<Program> LargePrograms(const Tools& tools, const LargePair& pair, bool peers)
{
    std::vector<Program> programs = {
        {"korvello /cmd", {tools.korvello, "/cmd", pair.a, pair.b}, kDifferent},
        {"cmp -s", {"cmp", "-s", pair.a, pair.b}, 1}};
    if (peers) {
        programs.push_back({"diff -q", {"diff", "-q", pair.a, pair.b}, 1});
        programs.push_back({"xxhsum -H3 (both)", {"xxhsum", "-H3", pair.a, pair.b}, 0});
        programs.push_back({"b3sum (both)", {"b3sum", pair.a, pair.b}, 0});
    }
    programs.push_back({"read floor, 1 thread", {tools.floor, "--one-by-one", pair.a, pair.b}, 0});
    programs.push_back({"read floor, parallel", {tools.floor, "--parallel", pair.a, pair.b}, 0});
    return programs;
}

std::vector<std::function<double()>> Measures(const std::vector<Program>& programs)
{
    std::vector<std::function<double()>> measures;
    // Each closure holds its own copy of the program, so the measures don't depend on the list
    // they were made from.
    for (const Program& program : programs)
        measures.push_back([program] { return RunTimed(program.argv, program.status); });
    return measures;
}

// What an aim asks, and whether a figure meets it.
void Aim(const std::string& what, double figure, double bound, bool atLeast)
{
    // A figure equal to the bound meets the aim. The verdict is only printed and does not touch
    // the exit status.
    const bool met = atLeast ? figure >= bound : figure <= bound;
    std::printf("   %-70s %6.2f  (aim: %s %.2f) %s\n", what.c_str(), figure,
                atLeast ? "at least" : "at most", bound, met ? "met" : "NOT MET");
}

std::string PlanText(const Tools& tools, const LargePair& pair)
{
    // The floor program answers with three numbers: threads, chunk size in bytes and read-ahead
    // run in bytes. "4 1048576 0" becomes "4 threads, 1024 KiB chunks", as a run of 0 adds
    // nothing. Callers ask while Pinned, so the plan is made under the same processor mask as the
    // measured runs.
    const std::string plan = Output(tools.floor + " --plan " + CommandText({pair.a, pair.b}));
    unsigned threads = 0;
    std::size_t chunk = 0;
    unsigned long long run = 0;
    if (std::sscanf(plan.c_str(), "%u %zu %llu", &threads, &chunk, &run) != 3)
        return "plan unknown";
    std::string text =
        std::to_string(threads) + " threads, " + std::to_string(chunk / kKiB) + " KiB chunks";
    if (run != 0)
        text += ", read ahead in " + std::to_string(run / kMiB) + " MiB runs";
    return text;
}

void WarmRuns(const Tools& tools, LargePair& pair, std::uint64_t seed, const std::string& state,
              const std::vector<Processors>& sets, int rounds, bool load)
{
    std::printf("\nWarm %s pair, last byte differs, %s; median of %d:\n", Size(pair.size).c_str(),
                state.c_str(), rounds);
    const std::vector<Program> programs = LargePrograms(tools, pair, true);
    std::vector<Column> columns;
    for (const Processors& processors : sets) {
        // Lives for one pass of the loop and is made before the spinners, so that they inherit its
        // mask; they are gone again before it is lifted.
        const Pinned pinned(processors);
        std::printf("   on %s korvello plans %s\n", processors.name.c_str(),
                    PlanText(tools, pair).c_str());
        for (const bool loaded : {false, true}) {
            if (loaded && !load)
                continue;
            // Checked again for each column, since earlier runs may have pushed pages out, and
            // done before the spinners start, so that refilling the cache doesn't have to compete
            // with them.
            pair.KeepWarm(seed);
            // The optional lets the load depend on a condition and still end with this pass,
            // before the next column is measured.
            std::optional<Load> spinners;
            if (loaded)
                spinners.emplace(processors.count);
            columns.push_back({processors.name + (loaded ? " load" : " idle"),
                               Alternate(Measures(programs), rounds)});
        }
    }
    PrintTable(programs, columns);
    std::printf("   aims:\n");
    // The names asked for below must match those in LargePrograms exactly. An unmatched one gives
    // row 0, korvello itself, whose ratio is 1.
    const auto find = [&](const char* name) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            if (programs[p].name == name)
                return p;
        }
        return std::size_t{0};
    };
    for (const Column& column : columns) {
        const double mine = column.medians[0];
        // atoi stops at the blank, so "8 CPUs load" gives 8. Sets of 3 to 7 processors, or of one,
        // have no speed aim against the peers and are held only to the read floor.
        const int count = std::atoi(column.name.c_str());
        const std::string at = " (" + column.name + ")";
        if (count == 2) {
            Aim("times as fast as cmp -s" + at, column.medians[find("cmp -s")] / mine, 3.5, true);
            Aim("times as fast as xxhsum -H3" + at,
                column.medians[find("xxhsum -H3 (both)")] / mine, 2.0, true);
        } else if (count >= 8) {
            Aim("times as fast as cmp -s" + at, column.medians[find("cmp -s")] / mine, 9.0, true);
            Aim("times as fast as b3sum" + at, column.medians[find("b3sum (both)")] / mine, 1.8,
                true);
        }
        // The other way round from the aims above: korvello's time is on top, so smaller is better
        // and the bound is an upper one.
        Aim("times the parallel read floor" + at,
            mine / column.medians[find("read floor, parallel")], 1.25, false);
    }
}

void ColdRuns(const Tools& tools, LargePair& pair, const std::vector<Processors>& sets, int rounds)
{
    std::printf("\nCold %s pair, last byte differs: both files dropped from the page cache "
                "before each run (checked); median of %d:\n",
                Size(pair.size).c_str(), rounds);
    if (InVirtualMachine())
        std::printf("   (noisy: a virtual machine's disk may be cached by its host)\n");
    const std::vector<Program> programs = LargePrograms(tools, pair, false);
    std::vector<Column> columns;
    double resident = 0;
    for (const Processors& processors : sets) {
        const Pinned pinned(processors);
        std::printf("   on %s korvello plans %s\n", processors.name.c_str(),
                    PlanText(tools, pair).c_str());
        // Alternate calls this before each single measure and outside its timing. The residency is
        // read right after the eviction, and the largest share seen over all sets and runs is
        // kept, so the line printed below reports the worst case.
        const auto evict = [&] {
            Evict(pair.a);
            Evict(pair.b);
            resident = std::max({resident, Resident(pair.a), Resident(pair.b)});
        };
        columns.push_back({processors.name, Alternate(Measures(programs), rounds, evict)});
    }
    PrintTable(programs, columns);
    std::printf("   at most %.1f%% of either file was left in the page cache before a run\n",
                resident * 100);
    std::printf("   aims:\n");
    for (const Column& column : columns) {
        const double mine = column.medians[0];
        // Rows 2 and 3 are the two floors, as the list was made without peers. The faster one
        // counts, since parallel reading need not win on every disk.
        const double best = std::min(column.medians[2], column.medians[3]);
        Aim("times cmp -s (" + column.name + ")", mine / column.medians[1], 1.0, false);
        Aim("times the best read floor (" + column.name + ")", mine / best, 1.1, false);
    }
}

// Every difference: /cmd /list on two unrelated random files, different
// everywhere, against the comparison of an identical pair of the same size;
// and against cmp -l on a smaller pair (cmp prints every differing byte).
void EveryDifference(const Tools& tools, const LargePair& pair, const std::string& folder,
                     const std::vector<Processors>& sets)
{
    const std::string identical = folder + "/identical", unrelated = folder + "/unrelated";
    CopyWithByteFlipped(pair.a, identical, pair.size, 8 * kMiB); // no byte past the end: a copy
    WriteRandom(unrelated, pair.size, 77, 8 * kMiB);
    const std::string mibA = folder + "/list-a", mibB = folder + "/list-b";
    // (Seeds count with their lowest bit set: 78 and 79 would be one file.)
    WriteRandom(mibA, 64 * kMiB, 78, 8 * kMiB);
    WriteRandom(mibB, 64 * kMiB, 80, 8 * kMiB);
    std::printf("\nEvery difference (/cmd /list), warm, median of 5:\n");
    for (const Processors& processors : sets) {
        const Pinned pinned(processors);
        // The files are read again for each processor set, so that every round starts warm even if
        // the previous set's runs pushed pages out.
        ReadThrough(pair.a);
        ReadThrough(identical);
        ReadThrough(unrelated);
        // The results keep this order: identical pair, unrelated pair, korvello's list, cmp's
        // list. After sh -c the first operand is $0, so korvello is $0 with the files as $1 and
        // $2, while for cmp the files are $0 and $1. A pipeline ends with the status of its last
        // command, cat, hence the expected 0 although the files differ.
        const auto times = Alternate(
            Measures({{"", {tools.korvello, "/cmd", pair.a, identical}, 0},
                      {"", {tools.korvello, "/cmd", "/list", pair.a, unrelated}, kDifferent},
                      // Both print into a pipe that is drained: GNU cmp
                      // writing to /dev/null itself stops at the first
                      // difference, as cmp -s does.
                      {"",
                       {"sh", "-c", "\"$0\" /cmd /list \"$1\" \"$2\" | cat >/dev/null",
                        tools.korvello, mibA, mibB},
                       0},
                      {"", {"sh", "-c", "cmp -l \"$0\" \"$1\" | cat >/dev/null", mibA, mibB}, 0}}),
            5);
        std::printf(
            "   %-8s %s identical: /cmd %.3f s;  random against random: /cmd /list %.3f s\n",
            processors.name.c_str(), Size(pair.size).c_str(), times[0], times[1]);
        Aim("   /list of two random files over the identical pair's /cmd", times[1] / times[0], 1.3,
            false);
        std::printf("            64 MiB random pair: korvello /cmd /list %.3f s   cmp -l %.3f s "
                    "(%.1f times as fast)\n",
                    times[2], times[3], times[3] / times[2]);
    }
    // Frees more than 2 GiB before the remaining tests, instead of leaving it to the cleanup at
    // the end.
    fs::remove(identical);
    fs::remove(unrelated);
    fs::remove(mibA);
    fs::remove(mibB);
}

void SmallCalls(const Tools& tools, const std::string& folder, const std::vector<Processors>& sets)
{
    // Each measure goes through the 100 pairs ten times, so the calls don't all hit the same two
    // files.
    constexpr int kPairs = 100, kCalls = 1000;
    for (int i = 0; i < kPairs; ++i) {
        const std::string a = folder + "/small-a" + std::to_string(i);
        WriteRandom(a, kKiB, 10 + i, kKiB);
        fs::copy_file(a, folder + "/small-b" + std::to_string(i),
                      fs::copy_options::overwrite_existing);
    }
    // Builds a measure from the front part of a command. The head is captured by value because the
    // caller's list is a temporary that may be gone when the measure runs; the folder outlives the
    // measures and is captured by reference.
    const auto many = [&](const std::vector<std::string>& head) {
        return [&, head] {
            double total = 0;
            for (int call = 0; call < kCalls; ++call) {
                std::vector<std::string> args = head;
                args.push_back(folder + "/small-a" + std::to_string(call % kPairs));
                args.push_back(folder + "/small-b" + std::to_string(call % kPairs));
                total += RunTimed(args, 0);
            }
            // The mean over the calls of one round; Alternate then takes the median of five such
            // means.
            return total / kCalls;
        };
    };
    std::printf("\n1,000 calls on pairs of identical 1 KiB files, per call, median of 5 rounds:\n");
    for (const Processors& processors : sets) {
        const Pinned pinned(processors);
        for (const bool loaded : {false, true}) {
            std::optional<Load> spinners;
            if (loaded)
                spinners.emplace(processors.count);
            // Two commands, 5 rounds and 1,000 calls make 10,000 processes for each state of each
            // processor set.
            const auto times = Alternate({many({tools.korvello, "/cmd"}), many({"cmp", "-s"})}, 5);
            const std::string at = processors.name + (loaded ? ", under load" : ", idle");
            std::printf("   %-22s korvello %.3f ms   cmp -s %.3f ms\n", at.c_str(), times[0] * 1e3,
                        times[1] * 1e3);
            Aim("   korvello's time over cmp -s's", times[0] / times[1], 1.0, false);
        }
    }
}

// The helper runs the command and its first output line starts with the peak in KiB. No output
// gives -1.
long PeakKiB(const Tools& tools, const std::vector<std::string>& command)
{
    const std::string text = Output(tools.maxrss + " " + CommandText(command));
    return text.empty() ? -1 : std::atol(text.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: korvello_bench KORVELLO READFLOOR MAXRSS\n", stderr);
        return 2;
    }
    // Absolute paths hold a slash, so posix_spawnp runs exactly these files instead of searching
    // PATH for a bare name.
    const Tools tools{fs::absolute(argv[1]).string(), fs::absolute(argv[2]).string(),
                      fs::absolute(argv[3]).string()};
    std::string folder = (fs::temp_directory_path() / "korvello-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the six X's in place, which is why the folder is a
    // mutable string, and why it may be copied into the cleanup only afterwards.
    if (mkdtemp(folder.data()) == nullptr)
        return 2;
    // Removes the folder with all test files when main returns. It is declared ahead of the data,
    // so it is destroyed after the objects that name files in it.
    struct Cleanup
    {
        std::string dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{folder};
    PrintMachine(folder);

    // 2 processors give one set, 4 give sets of 2 and 4, and 16 give sets of 2, 8 and 16. With
    // exactly 8, the last set already covers them, so 8 is not added twice.
    std::vector<Processors> sets = {FirstProcessors(2)};
    const int all = FirstProcessors(0).count;
    if (all > 8)
        sets.push_back(FirstProcessors(8));
    if (all > 2)
        sets.push_back(FirstProcessors(0));
    const std::vector<Processors> fewAndAll = {sets.front(), sets.back()};

    std::printf("making the data ...\n");
    std::fflush(stdout);
    // Equal in size and unlike in the piece, 4 KiB against 8 MiB, so that the two warm tables show
    // what the page cache's layout costs.
    LargePair small{folder + "/small-pieces-a", folder + "/small-pieces-b", kGiB, 4 * kKiB};
    LargePair large{folder + "/large-pieces-a", folder + "/large-pieces-b", kGiB, 8 * kMiB};
    small.Make(1);
    large.Make(2);
    std::printf("FileHugePages grew by %ld MiB while the pair in 4 KiB pieces was written, by "
                "%ld MiB for the one in 8 MiB pieces\n",
                small.hugeKiB / 1024, large.hugeKiB / 1024);
    // An odd number, so that each median is a time that was really measured.
    constexpr int kRounds = 7;
    WarmRuns(tools, small, 1, "written in 4 KiB pieces (the page cache holds 4 KiB pages)", sets,
             kRounds, true);
    WarmRuns(tools, large, 2, "written in 8 MiB pieces (the page cache holds large blocks)", sets,
             kRounds, true);
    // The small-piece pair is used by the warm runs alone. Its 2 GiB are released before the free
    // space is measured below.
    fs::remove(small.a);
    fs::remove(small.b);

    // An 8 GiB pair, where the disk has room and memory holds it warm.
    struct statvfs space = {};
    statvfs(folder.c_str(), &space);
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize.
    const std::uint64_t free = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    std::optional<LargePair> huge;
    // The pair takes 16 GiB. Later the 1 GiB copy, the 2 GiB for the lists and their 128 MiB pair
    // come on top, about 19.1 GiB at once, which stays within the 20.
    if (free > 20 * kGiB) {
        huge.emplace(LargePair{folder + "/huge-a", folder + "/huge-b", 8 * kGiB, 8 * kMiB});
        huge->Make(3);
        // /proc/meminfo counts in KiB, so 20 * 1024 * 1024 is 20 GiB, enough for the 16 GiB pair
        // with some to spare. If the key is missing, -1 leaves the warm runs out; the cold ones
        // still take place.
        if (MemInfoKiB("MemAvailable:") > 20 * 1024 * 1024)
            WarmRuns(tools, *huge, 3, "written in 8 MiB pieces", {sets.back()}, 3, false);
        else
            std::printf("\n(warm 8 GiB left out: too little memory to keep it cached)\n");
    } else {
        std::printf("\n(8 GiB pairs left out: less than 20 GiB free in %s)\n", folder.c_str());
    }

    ColdRuns(tools, large, fewAndAll, 5);
    if (huge)
        ColdRuns(tools, *huge, fewAndAll, 3);

    std::printf("\nAnswers that need no read, or little:\n");
    const std::string first = folder + "/first-differs";
    // Offset 0 puts the difference in the very first byte, the opposite of the pairs above: a
    // comparison can answer after its first read.
    CopyWithByteFlipped(large.a, first, 0, 8 * kMiB);
    const std::string sparse = folder + "/sparse", link = folder + "/sparse-link",
                      longer = folder + "/sparse-longer";
    std::ofstream(sparse).close();
    // Growing an empty file sets its length without writing data, so these 4 GiB files take hardly
    // any room on a file system with sparse files.
    fs::resize_file(sparse, 4 * kGiB);
    // A hard link is the same file under a second name, so its identity alone shows that the two
    // are equal.
    fs::create_hard_link(sparse, link);
    std::ofstream(longer).close();
    // One byte longer than the other, so the sizes alone decide.
    fs::resize_file(longer, 4 * kGiB + 1);
    {
        const Pinned pinned(sets.front());
        // The measures come in pairs, korvello at the even index and cmp at the odd one after it,
        // which is how the lines below pick them.
        const auto quick =
            Alternate(Measures({{"", {tools.korvello, "/cmd", large.a, first}, kDifferent},
                                {"", {"cmp", "-s", large.a, first}, 1},
                                {"", {tools.korvello, "/cmd", sparse, link}, 0},
                                {"", {"cmp", "-s", sparse, link}, 0},
                                {"", {tools.korvello, "/cmd", sparse, longer}, kDifferent},
                                {"", {"cmp", "-s", sparse, longer}, 1}}),
                      kRounds);
        std::printf("   1 GiB pair, first byte differs:   korvello %.2f ms   cmp -s %.2f ms\n",
                    quick[0] * 1e3, quick[1] * 1e3);
        std::printf("   one 4 GiB file by two names:      korvello %.2f ms   cmp -s %.2f ms\n",
                    quick[2] * 1e3, quick[3] * 1e3);
        std::printf("   4 GiB against 4 GiB + 1:          korvello %.2f ms   cmp -s %.2f ms\n",
                    quick[4] * 1e3, quick[5] * 1e3);
    }

    EveryDifference(tools, large, folder, fewAndAll);
    SmallCalls(tools, folder, fewAndAll);

    std::printf("\nPeak memory (maximum resident set) of one comparison, in KiB:\n");
    const std::string mibA = folder + "/mib-a", mibB = folder + "/mib-b";
    WriteRandom(mibA, kMiB, 4, kMiB);
    CopyWithByteFlipped(mibA, mibB, kMiB - 1, kMiB);
    long most = 0;
    for (const Processors& processors : sets) {
        const Pinned pinned(processors);
        std::vector<std::pair<std::string, LargePair*>> pairs = {{"1 GiB", &large}};
        // Points into the optional, which lives until main returns and is not changed any more.
        if (huge)
            pairs.emplace_back("8 GiB", &*huge);
        std::printf("   %-8s korvello: 1 MiB %ld", processors.name.c_str(),
                    PeakKiB(tools, {tools.korvello, "/cmd", mibA, mibB}));
        for (const auto& [name, pair] : pairs) {
            // Only the large pairs count towards the maximum; the 1 MiB figure is printed for
            // comparison, to show how little or how much the peak grows with the size.
            const long kib = PeakKiB(tools, {tools.korvello, "/cmd", pair->a, pair->b});
            most = std::max(most, kib);
            std::printf(", %s %ld", name.c_str(), kib);
        }
        std::printf("   cmp -s: 1 GiB %ld\n", PeakKiB(tools, {"cmp", "-s", large.a, large.b}));
    }
    // The peaks are in KiB, so a maximum of 6,144 is reported as 6.00 MiB against the bound of 8.
    Aim("korvello's most, in MiB", static_cast<double>(most) / 1024, 8, false);
    return 0;
}
