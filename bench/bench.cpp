// Measures whole processes side by side in one run: korvello /cmd against
// cmp -s (GNU diffutils) and against programs that only read (the floors),
// for large files and small ones, warm and cold, idle and under load. Prints
// medians and ratios; asserts nothing.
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
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; handing it to posix_spawn gives the children this
// process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// One finished process: the wall-clock time from just before its start until it was reaped, and
// its exit status, or -1 when a signal ended it.
struct Run
{
    double seconds;
    int status;
};

// Starts the program directly, without a shell or a PATH search, so argv must not be empty and
// argv[0] must be a path. The pointers in `args` borrow from `argv`, which outlives the call. A
// program that can't be started ends the whole benchmark with 2.
Run RunProcess(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The peak resident memory of a command, in KiB, as the maxrss helper reports it.
long PeakKiB(const std::string& maxrss, const std::vector<std::string>& command)
{
    std::string line = maxrss;
    // The single quotes keep an argument with blanks in one piece through the shell that popen
    // starts.
    for (const std::string& arg : command)
        line += " '" + arg + "'";
    FILE* pipe = popen(line.c_str(), "r");
    long kib = -1;
    // -1 stands for a helper that could not be run or printed no number.
    if (pipe == nullptr || std::fscanf(pipe, "%ld", &kib) != 1)
        kib = -1;
    if (pipe != nullptr)
        pclose(pipe);
    return kib;
}

// Sorts its own copy, so the caller's order is kept. `values` must not be empty. An even count
// takes the mean of the middle two: {3, 1, 2, 10} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Pseudo-random bytes, so that no layer can shortcut them.
void WriteRandom(const std::string& path, std::uint64_t size, std::uint64_t seed)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // 131,072 words of 8 bytes, so the data is made and written 1 MiB at a time.
    std::vector<std::uint64_t> chunk(1 << 17);
    // The shifts and xors below would turn a zero state into zeros forever; setting the lowest bit
    // rules that out.
    std::uint64_t x = seed | 1;
    for (std::uint64_t written = 0; written < size;) {
        for (auto& word : chunk) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            word = x;
        }
        // The last write is cut to what is missing: a 1024-byte file takes just the first 1024
        // bytes of its chunk.
        const std::uint64_t n = std::min<std::uint64_t>(size - written, chunk.size() * 8);
        out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(n));
        written += n;
    }
}

// Makes a copy that differs from the original in exactly one byte. `at` counts from 0 and must lie
// inside the file, so the last byte of a 1 GiB file is kGiB - 1.
void CopyWithByteFlipped(const std::string& from, const std::string& to, std::uint64_t at)
{
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    std::fstream file(to, std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    file.get(c);
    // get() moved on by one, so this goes back to the same byte; a file stream also needs a seek
    // between reading and writing.
    file.seekp(static_cast<std::streamoff>(at));
    // Xor with a mask other than zero changes the byte whatever its value was.
    file.put(static_cast<char>(c ^ 0x5A));
}

// Returns what follows the colon and one more character in the first line that starts with
// `prefix`: "model name : X" gives "X". The line found must hold a colon. A file that can't be
// read, or has no such line, gives "unknown".
std::string FirstLine(const std::string& path, const std::string& prefix)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown";
}

void PrintMachine()
{
    utsname name{};
    uname(&name);
    std::printf("machine: %s %s, %s, %ld cores, %s\n", name.sysname, name.release,
                FirstLine("/proc/cpuinfo", "model name").c_str(), sysconf(_SC_NPROCESSORS_ONLN),
                FirstLine("/proc/meminfo", "MemTotal").c_str());
    // The command below writes to the same output by itself; without the flush its line could come
    // out before the buffered one.
    std::fflush(stdout);
    std::system("cmp --version | head -n 1 | sed 's/^/peer: /'");
}

// Runs each command `repeats` times, alternating their order from one round
// to the next, and returns the median time of each.
std::vector<double> Alternate(const std::vector<std::function<double()>>& commands, int repeats)
{
    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round < repeats; ++round) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            // Four commands run as 0, 1, 2, 3 and in the next round as 3, 2, 1, 0, so that no
            // command keeps the place after the same neighbour. The times are filed under `i`,
            // which leaves the results in the order of `commands`.
            const std::size_t i = round % 2 == 0 ? k : commands.size() - 1 - k;
            times[i].push_back(commands[i]());
        }
    }
    std::vector<double> medians;
    for (const auto& t : times)
        medians.push_back(Median(t));
    return medians;
}

// Wraps a command as a callable that runs it once and returns its seconds. An unexpected exit
// status ends the benchmark with 2, since the time of a run that failed or gave the wrong verdict
// would mean nothing.
std::function<double()> Timed(std::vector<std::string> argv, int expectedStatus)
{
    return [argv, expectedStatus] {
        const Run run = RunProcess(argv);
        if (run.status != expectedStatus) {
            std::fprintf(stderr, "%s ended with %d, not %d\n", argv[0].c_str(), run.status,
                         expectedStatus);
            std::exit(2);
        }
        return run.seconds;
    };
}

// Every core kept busy by a process that spins, while the object lasts.
class Load
{
public:
    Load()
    {
        for (long i = 0; i < sysconf(_SC_NPROCESSORS_ONLN); ++i) {
            const pid_t child = fork();
            if (child == 0) {
                // The atomic addition counts as progress; C++ lets a compiler assume that a loop
                // without any such effect ends. The child stays in this loop and so never runs the
                // parent's code after the fork.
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
            // The children spin until they are killed, and waiting for each makes sure the load is
            // gone before the next measurement.
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    // A copy would kill and wait for the same children a second time.
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::vector<pid_t> m_children;
};

// Drops the files' pages from the page cache, so that the next reads come
// from the disk.
void DropFromCache(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        // Pages not yet written to disk can't be dropped, so they are written out first.
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// A command that runs with the files' pages dropped before it.
std::function<double()> Cold(std::vector<std::string> argv, int expectedStatus,
                             std::vector<std::string> files)
{
    const auto timed = Timed(std::move(argv), expectedStatus);
    return [timed, files] {
        // Dropping the pages happens before Timed starts its clock and is not part of the result.
        DropFromCache(files);
        return timed();
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: korvello_bench KORVELLO READFLOOR MAXRSS\n", stderr);
        return 2;
    }
    const std::string korvello = fs::absolute(argv[1]).string();
    const std::string floor = fs::absolute(argv[2]).string();
    const std::string maxrss = fs::absolute(argv[3]).string();
    const std::string cmp = "/usr/bin/cmp";
    PrintMachine();

    std::string base = (fs::temp_directory_path() / "korvello-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on `base` is the name of the folder it made.
    if (mkdtemp(base.data()) == nullptr)
        return 2;
    // Removes the folder with all the data when main returns; it is set up only once the folder
    // exists.
    struct Cleanup
    {
        std::string dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{base};

    const std::uint64_t kGiB = 1ull << 30, kMiB = 1ull << 20;
    const std::string big = base + "/big", bigLast = base + "/big-last",
                      bigFirst = base + "/big-first";
    const std::string mid = base + "/mid", midLast = base + "/mid-last";
    const std::string sparse = base + "/sparse", sparseLink = base + "/sparse-link",
                      sparseLonger = base + "/sparse-longer";
    struct statfs where = {};
    statfs(base.c_str(), &where);
    const char* system = where.f_type == 0xEF53       ? "ext4"
                         : where.f_type == 0x01021994 ? "tmpfs (the cold run reads memory)"
                                                      : "another file system";
    std::printf("making the data in %s, on %s ...\n", base.c_str(), system);
    std::fflush(stdout);
    WriteRandom(big, kGiB, 1);
    CopyWithByteFlipped(big, bigLast, kGiB - 1);
    CopyWithByteFlipped(big, bigFirst, 0);
    WriteRandom(mid, kMiB, 2);
    CopyWithByteFlipped(mid, midLast, kMiB - 1);
    std::ofstream(sparse).close();
    // Growing the file without writing to it leaves a hole that reads as zeros, so 4 GiB take next
    // to no disk space.
    fs::resize_file(sparse, 4 * kGiB);
    // A second name for the same file, so the pair is identical without a byte being read.
    fs::create_hard_link(sparse, sparseLink);
    std::ofstream(sparseLonger).close();
    // One byte longer than `sparse`, so the sizes alone show that the two differ.
    fs::resize_file(sparseLonger, 4 * kGiB + 1);
    constexpr int kPairs = 100, kCalls = 1000;
    for (int i = 0; i < kPairs; ++i) {
        WriteRandom(base + "/small-a" + std::to_string(i), 1024, 10 + i);
        fs::copy_file(base + "/small-a" + std::to_string(i), base + "/small-b" + std::to_string(i));
    }

    constexpr int kRepeats = 7;
    const int different = 232; // korvello's 1000, in 8 bits
    // Warm the cache.
    RunProcess({floor, big, bigLast});
    RunProcess({floor, big, bigFirst});

    const auto largeRun = [&](const char* how) {
        std::printf("\n%s\n", how);
        // The results are read by position below: 0 korvello, 1 cmp, 2 the floor one file after
        // the other, 3 the alternating floor. A new command in between shifts those indexes.
        const auto large = Alternate({Timed({korvello, "/cmd", big, bigLast}, different),
                                      Timed({cmp, "-s", big, bigLast}, 1),
                                      Timed({floor, "--one-by-one", big, bigLast}, 0),
                                      Timed({floor, big, bigLast}, 0)},
                                     kRepeats);
        std::printf("   korvello %.3f s   cmp -s %.3f s\n", large[0], large[1]);
        std::printf("   read floors: one file then the other in 256 KiB reads %.3f s, "
                    "alternating 128 KiB reads %.3f s\n",
                    large[2], large[3]);
        // Here cmp's time is divided by korvello's, so more is better: 0.30 s against 0.15 s
        // prints 2.00. The ratios after it have korvello's time on top, where less is better.
        std::printf("   korvello is %.2f times as fast as cmp -s (aim: at least 1.5)\n",
                    large[1] / large[0]);
        std::printf("   korvello takes %.2f times the 256 KiB read floor (aim: at most 0.80)\n",
                    large[0] / large[2]);
        std::printf("   korvello takes %.2f times the alternating floor\n", large[0] / large[3]);
    };
    largeRun("1. 1 GiB files differing in the last byte, warm cache, idle, median of 7:");
    {
        // The braces bound the load: its destructor stops the spinning before the next section
        // starts.
        const Load load;
        largeRun("2. The same under load (a spinning process on every core):");
    }

    std::printf("\n3. The same pair, cold: both files dropped from the page cache before each "
                "run, median of 5:\n");
    const auto cold = Alternate({Cold({korvello, "/cmd", big, bigLast}, different, {big, bigLast}),
                                 Cold({cmp, "-s", big, bigLast}, 1, {big, bigLast}),
                                 Cold({floor, big, bigLast}, 0, {big, bigLast})},
                                5);
    std::printf("   korvello %.3f s   cmp -s %.3f s   alternating read floor %.3f s\n", cold[0],
                cold[1], cold[2]);
    std::printf("   korvello takes %.2f times cmp -s and %.2f times the floor (aim: no slower)\n",
                cold[0] / cold[1], cold[0] / cold[2]);
    // The cold runs dropped these two files from the cache; reading them again makes the next
    // section a warm one. `bigFirst` was not dropped.
    RunProcess({floor, big, bigLast});

    std::printf("\n4. 1 GiB files differing in the first byte, median of %d:\n", kRepeats);
    const auto early = Alternate(
        {Timed({korvello, "/cmd", big, bigFirst}, different), Timed({cmp, "-s", big, bigFirst}, 1)},
        kRepeats);
    std::printf("   korvello %.4f s   cmp -s %.4f s   ratio korvello/cmp %.2f\n", early[0],
                early[1], early[0] / early[1]);

    std::printf("\n5. 4 GiB files (sparse), median of %d:\n", kRepeats);
    const auto known = Alternate({Timed({korvello, "/cmd", sparse, sparseLink}, 0),
                                  Timed({cmp, "-s", sparse, sparseLink}, 0),
                                  Timed({korvello, "/cmd", sparse, sparseLonger}, different),
                                  Timed({cmp, "-s", sparse, sparseLonger}, 1)},
                                 kRepeats);
    std::printf("   one file by two names: korvello %.4f s   cmp -s %.4f s (aim: under 0.1 s)\n",
                known[0], known[1]);
    std::printf(
        "   sizes 4 GiB and 4 GiB + 1: korvello %.4f s   cmp -s %.4f s (aim: under 0.1 s)\n",
        known[2], known[3]);

    const auto smallRun = [&](const char* how) {
        std::printf("\n%s\n", how);
        // Builds a callable that runs the command kCalls times and returns the mean seconds per
        // call. With 1,000 calls over 100 pairs, each pair comes up ten times a round. `head` is
        // captured by copy, so the callable does not depend on how long the argument lives.
        const auto many = [&](const std::vector<std::string>& head) {
            return [&, head] {
                double total = 0;
                for (int call = 0; call < kCalls; ++call) {
                    const int pair = call % kPairs;
                    std::vector<std::string> args = head;
                    args.push_back(base + "/small-a" + std::to_string(pair));
                    args.push_back(base + "/small-b" + std::to_string(pair));
                    // Only the time measured inside Timed is added up; building the argument list
                    // stays out of it.
                    total += Timed(args, 0)();
                }
                return total / kCalls;
            };
        };
        const auto small = Alternate({many({korvello, "/cmd"}), many({cmp, "-s"})}, 5);
        std::printf("   per call: korvello %.3f ms   cmp -s %.3f ms\n", small[0] * 1e3,
                    small[1] * 1e3);
        std::printf("   korvello takes %.2f times as long as cmp -s (aim: at most 1.5)\n",
                    small[0] / small[1]);
    };
    smallRun("6. 1,000 calls on pairs of identical 1 KiB files, idle, median of 5 rounds:");
    {
        const Load load;
        smallRun("7. The same under load:");
    }

    std::printf("\n8. Peak memory (maximum resident set) of one comparison:\n");
    // The pairs differ in the last byte, so a comparison that stops at the first difference still
    // has to get to the end of both files.
    const long k1g = PeakKiB(maxrss, {korvello, "/cmd", big, bigLast});
    const long k1m = PeakKiB(maxrss, {korvello, "/cmd", mid, midLast});
    const long c1g = PeakKiB(maxrss, {cmp, "-s", big, bigLast});
    const long c1m = PeakKiB(maxrss, {cmp, "-s", mid, midLast});
    std::printf("   korvello: 1 MiB pair %ld KiB, 1 GiB pair %ld KiB\n", k1m, k1g);
    std::printf("   cmp -s:   1 MiB pair %ld KiB, 1 GiB pair %ld KiB\n", c1m, c1g);
    // The casts keep the fraction: 3000 KiB against 2000 KiB gives 1.50, where whole numbers would
    // give 1.
    std::printf("   korvello/cmp at 1 GiB: %.2f (aim: at most 2, the same at both sizes)\n",
                static_cast<double>(k1g) / static_cast<double>(c1g));
    return 0;
}
