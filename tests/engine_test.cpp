// The comparison engine on real files, and through seams where the host
// can't produce a failure on demand: what it decides, as its verdict says.
// How a verdict is shown is verdictbox_test's.

#include "compare/filecomparison.h"
#include "compare/observer.h"
#include "platform/cancel.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/failingnew.h"
#include "tests/support/fedpipe.h"
#include "tests/support/filefaults.h"
#include "tests/support/scopedreadplan.h"
#include "tests/support/tempdir.h"
#include "tests/support/writeprobe.h"
#include "ui/verdictbox.h"

#include <gtest/gtest.h>

#include "tests/support/fakesys.h"
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <set>
#include <thread>
#ifdef _WIN32
#include "tests/support/windows/pipeserver.h"

#include <windows.h>
#else
#include "tests/support/linux/openfiles.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string Bytes(std::size_t size, char fill = 'k')
{
    std::string data(size, fill);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 131 + 7) % 251);
    return data;
}

std::string WithByteChanged(std::string data, std::size_t at)
{
    data[at] = static_cast<char>(data[at] ^ 0x5A);
    return data;
}

int Compare(const std::string& a, const std::string& b)
{
    return CompareFiles(a.c_str(), b.c_str(), false, false);
}

// The verdict of one comparison, its files let go again. Details are asked
// for unless told otherwise, as a shown verdict asks for them.
ComparisonVerdict VerdictOf(const char* a, const char* b, bool withDetails = true,
                            CompareObserver* observer = nullptr)
{
    const CFileComparison comparison(a, b, withDetails, observer);
    return comparison.Verdict();
}

ComparisonVerdict VerdictOf(const std::string& a, const std::string& b, bool withDetails = true,
                            CompareObserver* observer = nullptr)
{
    return VerdictOf(a.c_str(), b.c_str(), withDetails, observer);
}

// What a verdict says of two files that were compared to their end.
const char* OutcomeText(int code)
{
    return code == kFilesIdentical ? "Files are identical." : "Files are different.";
}

struct PairCase
{
    const char* name;
    std::string first;
    std::string second;
    int expected;
};

void PrintTo(const PairCase& pair, std::ostream* out)
{
    *out << pair.name;
}

// Plans that read small files on several threads in small chunks, the
// calling thread alone for a start that ends off the chunks' edges, or not
// at all.
const TestPlan kPlans[] = {
    {.threads = 4, .chunkSize = 4096, .soloLength = 0},
    {.threads = 3, .chunkSize = 8192, .soloLength = 20000},
    {.threads = 2, .chunkSize = 65536, .soloLength = 0},
    {.threads = 1, .chunkSize = 4096, .soloLength = 0},
};

class RealFilePairs : public testing::TestWithParam<PairCase>
{
};

TEST_P(RealFilePairs, GiveTheVerdictAndLeaveBothFilesUntouched)
{
    TempDir dir;
    const std::string a = dir.Write("a", GetParam().first);
    const std::string b = dir.Write("b", GetParam().second);
    const long long mtimeA = ModifiedNs(a), mtimeB = ModifiedNs(b);

    EXPECT_EQ(Compare(a, b), GetParam().expected);
    EXPECT_EQ(Compare(b, a), GetParam().expected);
    // With details, the files are read even where their sizes differ.
    for (const auto& [first, second] : {std::pair(a, b), std::pair(b, a)}) {
        const ComparisonVerdict verdict = VerdictOf(first, second);
        EXPECT_EQ(verdict.code, GetParam().expected) << first;
        EXPECT_FALSE(verdict.failure);
        EXPECT_EQ(verdict.message, OutcomeText(GetParam().expected));
        EXPECT_EQ(verdict.details.empty(), GetParam().expected == kFilesIdentical) << first;
        // Read in small chunks by several threads, whatever the order their
        // reads come in: the same verdict, the same first difference.
        for (const TestPlan& plan : kPlans) {
            const ScopedReadPlan scoped(plan);
            const ComparisonVerdict read = VerdictOf(first, second);
            EXPECT_EQ(read.code, verdict.code) << first << " on " << plan.threads;
            EXPECT_EQ(read.details, verdict.details) << first << " on " << plan.threads;
        }
    }

    EXPECT_EQ(ReadAll(a), GetParam().first);
    EXPECT_EQ(ReadAll(b), GetParam().second);
    EXPECT_EQ(ModifiedNs(a), mtimeA);
    EXPECT_EQ(ModifiedNs(b), mtimeB);
}

const std::size_t kAhead = CFile::kReadAheadSize;
const std::size_t kLate = CFile::kFirstReadSize * 127;

INSTANTIATE_TEST_SUITE_P(
    Engine, RealFilePairs,
    testing::Values(
        PairCase{"BothEmpty", "", "", 0}, PairCase{"Identical", "hello\n", "hello\n", 0},
        PairCase{"OneByteDiffers", "hello", "hellx", 1000},
        PairCase{"EmptyAgainstNonEmpty", "", "x", 1000},
        PairCase{"ExactlyOneBlock", Bytes(2048), Bytes(2048), 0},
        PairCase{"LastByteDiffers", Bytes(5000), WithByteChanged(Bytes(5000), 4999), 1000},
        PairCase{"FirstByteDiffers", Bytes(5000), WithByteChanged(Bytes(5000), 0), 1000},
        PairCase{"LongerByOneAtBlockMultiple", Bytes(4096), Bytes(4097), 1000},
        PairCase{"LongerByOneInsideBlock", Bytes(3000), Bytes(3001), 1000},
        PairCase{"IdenticalAcrossReadAhead", Bytes(3 * kAhead + 100), Bytes(3 * kAhead + 100), 0},
        PairCase{"DiffersAtReadAheadEdge", Bytes(2 * kAhead),
                 WithByteChanged(Bytes(2 * kAhead), kAhead), 1000},
        PairCase{"LongerByOneAtReadAheadEdge", Bytes(kAhead), Bytes(kAhead + 1), 1000},
        // Chunks start at kFirstReadSize and double up to their full size,
        // 256 or 512 KiB: one ends here either way.
        PairCase{"DiffersAtAChunkEdge", Bytes(kLate + 5000),
                 WithByteChanged(Bytes(kLate + 5000), kLate), 1000},
        PairCase{"DiffersJustBeforeAChunkEdge", Bytes(kLate + 5000),
                 WithByteChanged(Bytes(kLate + 5000), kLate - 1), 1000},
        PairCase{"IdenticalPastManyChunks", Bytes(kLate + kAhead * 5 + 3),
                 Bytes(kLate + kAhead * 5 + 3), 0},
        PairCase{"ShorterByOneAfterManyChunks", Bytes(kLate + 4096), Bytes(kLate + 4095), 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// One file named twice is identical to itself, by whatever names: not a
// byte is read (every read would fail here).
TEST(Engine, TheSameFileIsIdenticalWithoutAByteRead)
{
    TempDir dir;
    const std::string a = dir.Write("a", Bytes(100000));
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_hard_link(a, dir / "sub/link");
    std::vector<std::pair<std::string, std::string>> names = {
        {a, a},
        {a, dir / "sub/../a"},
        {a, dir / "sub/link"},
    };
#ifndef _WIN32
    std::filesystem::create_symlink(a, dir / "symlink");
    names.emplace_back(dir / "symlink", a);
    // A device that never ends, and a pipe, whose bytes two reads would split.
    names.emplace_back("/dev/zero", "/dev/zero");
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC); // so that opens don't wait
    names.emplace_back(fifo, fifo);
#endif
    FileFaults faults;
    faults.FailReadsAfter(0, kHostErrors.hardIO);
    for (const auto& [first, second] : names) {
        EXPECT_EQ(Compare(first, second), 0) << first << " and " << second;
        const ComparisonVerdict verdict = VerdictOf(first, second);
        EXPECT_EQ(verdict.code, 0) << first << " and " << second;
        EXPECT_FALSE(verdict.failure);
        EXPECT_EQ(verdict.message, "Files are identical.");
        EXPECT_EQ(verdict.details, "");
        // No reads began, so no time is told.
        EXPECT_EQ(verdict.startTime, 0);
    }
#ifndef _WIN32
    close(writer);
#endif
}

// Files whose sizes differ are different without a byte read, unless the
// details (where they part) are asked for; and only where a size is the
// length of the bytes.
TEST(Engine, SizesThatDifferAreDifferentAtOnceWithoutDetails)
{
    TempDir dir;
    const std::string a = dir.Write("a", Bytes(100000));
    const std::string b = dir.Write("b", Bytes(100001));
    const std::string empty = dir.Write("empty", "");
    {
        FileFaults faults;
        faults.FailReadsAfter(0, kHostErrors.hardIO);
        EXPECT_EQ(Compare(a, b), 1000);
        EXPECT_EQ(Compare(empty, a), 1000);
        const ComparisonVerdict verdict = VerdictOf(a, b, false);
        EXPECT_EQ(verdict.code, 1000);
        EXPECT_EQ(verdict.message, "Files are different.");
        EXPECT_EQ(verdict.details, "");
        EXPECT_EQ(VerdictOf(a, b, true).code, 1) << "with details: read";
    }
#ifndef _WIN32
    // /proc says 0 of a file that holds its bytes; a copy of it is the same.
    std::string version = ReadAll("/proc/version");
    ASSERT_FALSE(version.empty());
    const std::string copy = dir.Write("version", version);
    EXPECT_EQ(Compare("/proc/version", copy), 0);
    EXPECT_EQ(Compare(copy, "/proc/version"), 0);
    EXPECT_EQ(Compare(empty, "/proc/version"), 1000);
#endif
}

TEST(Engine, PathWithSpacesIsUsedAsGiven)
{
    TempDir dir;
    const std::string a = dir.Write(" my file .bin", "data");
    const std::string b = dir.Write("other file", "data");
    EXPECT_EQ(Compare(a, b), 0);
}

// A missing file is named, the first one first. A name that the system
// takes from nobody (a part of it, or the whole, too long) names nothing
// either, and the verdict's details say why.
TEST(Engine, MissingPathsAreNamedFirstOneFirst)
{
    TempDir dir;
    const std::string present = dir.Write("present", "x");
    const std::string gone1 = dir / "gone1", gone2 = dir / "gone2";
    const std::string longPart = dir / std::string(300, 'p');
    std::string longWhole = dir.path();
    while (longWhole.size() < 40000)
        longWhole += "/" + std::string(200, 'w');
    struct
    {
        std::string file1, file2, named;
        bool why = false;
    } cases[] = {
        {gone1, present, gone1},
        {present, gone2, gone2},
        {gone1, gone2, gone1},
        {dir.path(), present, dir.path()},
        {present, dir.path(), dir.path()},
        {"", present, ""},
        {longPart, present, longPart, true},
        {present, longWhole, longWhole, true},
    };
    for (const auto& c : cases) {
        for (const bool withDetails : {false, true}) {
            const ComparisonVerdict verdict = VerdictOf(c.file1, c.file2, withDetails);
            EXPECT_EQ(verdict.code, 2) << c.named;
            EXPECT_TRUE(verdict.failure) << c.named;
            EXPECT_EQ(verdict.message, "File not found:\n" + c.named);
            if (c.why)
                EXPECT_NE(verdict.details.find("longer than"), std::string::npos) << c.named.size();
            else
                EXPECT_EQ(verdict.details, "") << c.named;
        }
    }
}

TEST(Engine, NullPathCountsAsMissing)
{
    TempDir dir;
    const std::string present = dir.Write("present", "x");
    for (const auto& [first, second] :
         {std::pair<const char*, const char*>(nullptr, present.c_str()),
          std::pair<const char*, const char*>(present.c_str(), nullptr)}) {
        const ComparisonVerdict verdict = VerdictOf(first, second);
        EXPECT_EQ(verdict.code, 2);
        EXPECT_TRUE(verdict.failure);
        EXPECT_EQ(verdict.message, "File not found:\n");
        EXPECT_EQ(verdict.details, "");
    }
    // Named first, a null counts before a second name that is no file.
    EXPECT_EQ(VerdictOf(nullptr, "/").message, "File not found:\n");
}

// What fails before the opens, or at them, began no reads: the verdict
// tells no time, and the clock is not even read.
TEST(Engine, AFailureBeforeTheReadsTellsNoTime)
{
    TempDir dir;
    const std::string a = dir.Write("a", "one");
    const std::string b = dir.Write("b", "one");
    const std::string gone = dir / "gone";
    static int reads = 0;
    reads = 0;
    SetClockForTesting([] {
        ++reads;
        return std::int64_t{1700000000};
    });
    {
        EXPECT_EQ(VerdictOf(a, gone).startTime, 0);
        FileFaults faults;
        faults.FailOpen(b, kHostErrors.accessDenied);
        const ComparisonVerdict verdict = VerdictOf(a, b);
        EXPECT_EQ(verdict.code, 5);
        EXPECT_EQ(verdict.startTime, 0);
    }
    SetClockForTesting(nullptr);
    EXPECT_EQ(reads, 0);
}

#ifndef _WIN32
TEST(Engine, FifoFedInShortWritesComparesWhole)
{
    TempDir dir;
    const std::string contents = Bytes(10000);
    const std::string file = dir.Write("file", contents);
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t producer = fork();
    ASSERT_GE(producer, 0);
    if (producer == 0) {
        const int fd = open(fifo.c_str(), O_WRONLY);
        for (std::size_t at = 0; at < contents.size(); at += 700) {
            const std::size_t n = std::min<std::size_t>(700, contents.size() - at);
            if (write(fd, contents.data() + at, n) != static_cast<ssize_t>(n))
                _exit(1);
            usleep(1000);
        }
        _exit(0);
    }
    EXPECT_EQ(Compare(fifo, file), 0);
    int status = 0;
    waitpid(producer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

#endif

#ifdef _WIN32
// A handle that holds `path` open for writing (sharing reads and writes, as
// an editor that keeps a file open might) until it goes.
class Writer
{
public:
    explicit Writer(const std::string& path)
        : m_handle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~Writer()
    {
        if (opened())
            CloseHandle(m_handle);
    }
    bool opened() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};
#else
// A child process that holds `path` open for writing until told to let go.
class Writer
{
public:
    explicit Writer(const std::string& path)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_release) != 0)
            std::abort();
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open(path.c_str(), O_WRONLY);
            char c = fd >= 0 ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(m_release[0], &c, 1);
            _exit(0);
        }
        char c = 0;
        (void)!read(ready[0], &c, 1);
        close(ready[0]);
        close(ready[1]);
        m_opened = c == 'y';
    }
    ~Writer()
    {
        (void)!write(m_release[1], "x", 1);
        waitpid(m_pid, nullptr, 0);
        close(m_release[0]);
        close(m_release[1]);
    }
    bool opened() const { return m_opened; }

private:
    pid_t m_pid = -1;
    int m_release[2] = {-1, -1};
    bool m_opened = false;
};
#endif

TEST(Engine, FileOpenForWritingElsewhereIsASharingViolation)
{
    TempDir dir;
    const std::string a = dir.Write("a", "same");
    const std::string b = dir.Write("b", "same");
    Writer writer(b);
    ASSERT_TRUE(writer.opened());
    const ComparisonVerdict verdict = VerdictOf(a, b, false);
    EXPECT_EQ(verdict.code, 11);
    EXPECT_TRUE(verdict.failure);
    EXPECT_EQ(verdict.message, "A sharing violation occurred while accessing " + b + ".");
}

// Once a comparison has its verdict the reads are over, though both files
// stay open while it lives (for its verdict to be shown). On Linux a writer
// goes on at once: the lease that held it off is let go. Windows keeps its
// sharing mode until the files close, and refuses a writer meanwhile. Once
// the comparison is gone, writers get in on both.
TEST(Engine, WhileTheComparisonLivesWritersAreLetInWhereTheHostCan)
{
#ifdef _WIN32
    constexpr bool kLetIn = false;
#else
    constexpr bool kLetIn = true;
#endif
    TempDir dir;
    const std::string a = dir.Write("a", Bytes(100000));
    const std::string b = dir.Write("b", Bytes(100000));
    const std::string c = dir.Write("c", "other");
    struct
    {
        const char* what;
        std::string other;
        bool readFails;
        int code;
    } cases[] = {
        {"identical", b, false, 0},
        {"different", c, false, 1000},
        {"a read failed", b, true, 1},
    };
    for (const auto& each : cases) {
        std::optional<FileFaults> faults;
        if (each.readFails)
            faults.emplace().FailReadsAfter(2, kHostErrors.hardIO);
        {
            const CFileComparison comparison(a.c_str(), each.other.c_str(), true);
            EXPECT_EQ(comparison.Verdict().code, each.code) << each.what;
            const bool heldOff = !WriterGetsIn(a) && !WriterGetsIn(each.other);
            const bool letIn = WriterGetsIn(a) && WriterGetsIn(each.other);
            EXPECT_EQ(letIn, kLetIn) << each.what;
            EXPECT_EQ(heldOff, !kLetIn) << each.what;
#ifndef _WIN32
            // Let in, yet open still.
            EXPECT_TRUE(HeldOpenHere(a) && HeldOpenHere(each.other)) << each.what;
#endif
        }
        EXPECT_TRUE(WriterGetsIn(a)) << each.what;
        EXPECT_TRUE(WriterGetsIn(each.other)) << each.what;
#ifndef _WIN32
        EXPECT_FALSE(HeldOpenHere(a) || HeldOpenHere(each.other)) << each.what;
#endif
    }
}

#ifndef _WIN32
// What the platform reports of file a after its open: what the watch saw,
// whether its time, size or status-change time moved, whether its lease
// lasted and whether a writer holds it now.
struct Evidence
{
    bool watched = true;
    unsigned seen = kWatchNothing;
    bool timeMoved = false;
    bool sizeMoved = false;
    bool statusMoved = false;
    bool leaseRanOut = false;
    bool writerHoldsIt = false;
};
Evidence g_evidence;
int g_fstats = 0;
int g_leases = 0;

// The test's watches are descriptors of its own; one that a lease's break
// set is the system's.
std::set<int> g_testWatches;

int WatchForTest(int fd, const char*)
{
    if (!g_evidence.watched)
        return -1;
    const int watch = dup(fd);
    g_testWatches.insert(watch);
    return watch;
}

unsigned SeenForTest(int)
{
    return g_evidence.seen;
}

void UnwatchForTest(int watch)
{
    if (g_testWatches.erase(watch) != 0)
        close(watch);
    else
        RealSysCalls().unwatchWrites(watch);
}

int FstatMovingTheFile(int fd, struct stat* info)
{
    const int result = RealSysCalls().fstat(fd, info);
    // Each file is looked at when it opens and when its watch starts; after
    // that, it moved.
    if (++g_fstats > 4) {
        if (g_evidence.timeMoved)
            ++info->st_mtim.tv_sec;
        if (g_evidence.sizeMoved)
            ++info->st_size;
        if (g_evidence.statusMoved)
            ++info->st_ctim.tv_sec;
    }
    return result;
}

// No lease for anyone: the files are watched from the start.
int NoLease(int)
{
    errno = EACCES;
    return -1;
}

// The leases at open; after them, a lease asked for again at the end. A lease
// that is to run out starts to break once both are held, as a writer's open
// makes it.
int LeaseForTest(int fd)
{
    if (++g_leases > 2 && g_evidence.writerHoldsIt) {
        errno = EAGAIN;
        return -1;
    }
    const int result = RealSysCalls().setReadLease(fd);
    if (g_leases == 2 && g_evidence.leaseRanOut)
        raise(SIGIO);
    return result;
}

int ReleaseForTest(int fd)
{
    RealSysCalls().releaseLease(fd);
    if (g_evidence.leaseRanOut) {
        errno = EAGAIN;
        return -1;
    }
    return 0;
}

// The code of a comparison of a with b under `evidence`; one that takes the
// verdict names a, as a file that may have changed, and tells no time.
int CompareWithEvidence(const std::string& a, const std::string& b, const Evidence& evidence,
                        bool leased)
{
    ScopedSysCalls scope;
    Sys().watchWrites = WatchForTest;
    Sys().readWatch = SeenForTest;
    Sys().unwatchWrites = UnwatchForTest;
    Sys().fstat = FstatMovingTheFile;
    Sys().setReadLease = leased ? LeaseForTest : NoLease;
    Sys().releaseLease = ReleaseForTest;
    g_evidence = evidence;
    g_fstats = 0;
    g_leases = 0;
    const ComparisonVerdict verdict = VerdictOf(a, b);
    if (verdict.code == 11) {
        EXPECT_TRUE(verdict.failure);
        EXPECT_EQ(verdict.message, "A sharing violation occurred while accessing " + a + ".");
        EXPECT_EQ(verdict.details, "");
        // Reported as an open that failed so would be.
        EXPECT_EQ(verdict.startTime, 0);
    } else {
        EXPECT_FALSE(verdict.failure);
        EXPECT_EQ(verdict.message, OutcomeText(verdict.code));
        EXPECT_NE(verdict.startTime, 0) << "the reads began";
    }
    return verdict.code;
}

TEST(Engine, OnlyEvidenceOfAWriteTakesTheVerdict)
{
    TempDir dir;
    const std::string a = dir.Write("a", "same");
    const std::string b = dir.Write("b", "same");
    struct
    {
        const char* what;
        Evidence evidence;
        int code;
    } cases[] = {
        {"nothing happened", {}, 0},
        {"a write, the time kept", {.seen = kWatchWritten}, 11},
        {"the time moved, nothing seen (a mapping, a setting of times)", {.timeMoved = true}, 11},
        {"the time moved, a writer seen leaving",
         {.seen = kWatchWriterLeft, .timeMoved = true},
         11},
        {"the size moved, the time kept", {.sizeMoved = true}, 11},
        {"a writer left, nothing written", {.seen = kWatchWriterLeft}, 0},
        {"no watch, the time kept", {.watched = false}, 0},
        {"no watch, the time moved", {.watched = false, .timeMoved = true}, 11},
        // Unguarded, the status-change time is the evidence: it moves with a
        // write that set the time back, and with a chmod, which then costs
        // the verdict too.
        {"no watch, the time kept, the status changed",
         {.watched = false, .statusMoved = true},
         11},
        {"watched, nothing seen, the status changed (a chmod)", {.statusMoved = true}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareWithEvidence(a, b, c.evidence, false), c.code) << c.what;
}

// A lease that lasted kept every writer out, watch or none; one that ran out
// is followed by the watch its break set. Neither needs the status-change
// time, and a chmod meanwhile keeps the verdict.
TEST(Engine, UnderALeaseTheStatusChangeTimeIsNoEvidence)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for the leases";
    TempDir dir;
    const std::string a = dir.Write("a", "same");
    const std::string b = dir.Write("b", "same");
    struct
    {
        const char* what;
        Evidence evidence;
        int code;
    } cases[] = {
        {"a lease that lasted, no watch", {.watched = false, .statusMoved = true}, 0},
        {"a lease that ran out, nothing seen", {.statusMoved = true, .leaseRanOut = true}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareWithEvidence(a, b, c.evidence, true), c.code) << c.what;
}

// Where a write through a mapping leaves no trace (tmpfs), a writer that got
// in while the file was read is the evidence: one the watch saw leave, or,
// under a lease that ran out, one that still holds the file. A lease that
// lasted kept every writer out.
TEST(Engine, OnTmpfsAWriterThatGotInTakesTheVerdict)
{
    struct statfs info;
    if (statfs("/dev/shm", &info) != 0 || info.f_type != 0x01021994 || geteuid() != 0)
        GTEST_SKIP() << "needs a tmpfs at /dev/shm, and root for the leases";
    TempDir disk;
    const std::string onDisk = disk.Write("a", "same");
    const std::string other = disk.Write("b", "same");
    const std::string inMemory = "/dev/shm/korvello-engine-test-" + std::to_string(getpid());
    {
        std::ofstream(inMemory) << "same";
    }
    struct
    {
        const char* what;
        Evidence evidence;
        bool leased;
        int onTmpfs;
        int elsewhere;
    } cases[] = {
        {"a lease that lasted", {.watched = false}, true, 0, 0},
        {"a lease that ran out, nobody in", {.leaseRanOut = true}, true, 0, 0},
        {"a lease that ran out, a writer still in",
         {.leaseRanOut = true, .writerHoldsIt = true},
         true,
         11,
         0},
        {"a lease that ran out, a writer that left",
         {.seen = kWatchWriterLeft, .leaseRanOut = true},
         true,
         11,
         0},
        {"no lease, a writer that left", {.seen = kWatchWriterLeft}, false, 11, 0},
        {"no lease, nobody seen", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareWithEvidence(inMemory, other, c.evidence, c.leased), c.onTmpfs) << c.what;
        EXPECT_EQ(CompareWithEvidence(onDisk, other, c.evidence, c.leased), c.elsewhere) << c.what;
    }
    std::remove(inMemory.c_str());
}
#endif

// --- an observer: progress, where the files differ, and a stop ---

class RecordingObserver : public CompareObserver
{
public:
    void OnStarted(std::int64_t size1, std::int64_t size2) override { sizes = {size1, size2}; }
    void OnProgress(std::uint64_t read1, std::uint64_t read2) override
    {
        EXPECT_GE(read1, lastRead);
        lastRead = read1;
        (void)read2;
        ++calls;
        if (cancelAfter != 0 && calls >= cancelAfter)
            token.Cancel();
    }
    const CCancelToken* CancelToken() const override { return &token; }

    std::pair<std::int64_t, std::int64_t> sizes{-2, -2};
    std::uint64_t lastRead = 0;
    int calls = 0;
    int cancelAfter = 0;
    CCancelToken token;
};

TEST(Observer, HearsTheSizesAndTheProgress)
{
    TempDir dir;
    const std::string data = Bytes(3 * 1024 * 1024 + 5);
    const std::string a = dir.Write("a", data);
    const std::string b = dir.Write("b", data);
    RecordingObserver observer;
    EXPECT_EQ(CompareFiles(a.c_str(), b.c_str(), false, false, &observer), 0);
    EXPECT_EQ(observer.sizes, std::make_pair(std::int64_t(data.size()), std::int64_t(data.size())));
    EXPECT_GE(observer.calls, 10);
    EXPECT_LE(observer.lastRead, data.size());
    EXPECT_GT(observer.lastRead, data.size() / 2);
}

TEST(Observer, TheDifferentVerdictTellsWhere)
{
    TempDir dir;
    const std::string data = Bytes(1234570);
    const std::string unknown = "size not known (not a regular file)";
    struct
    {
        std::string first;
        std::string second;
        std::string details;
        int pipe = 0; // the file (1 or 2) that comes through a pipe
    } cases[] = {
        {data, WithByteChanged(data, 1234567),
         "The files first differ at byte 1,234,568 (offset 0x12D687).\n\n"
         "File 1: 1,234,570 bytes\nFile 2: 1,234,570 bytes"},
        // Well inside a span that is compared at once, past the first chunk
        // and off its blocks' edges.
        {data, WithByteChanged(data, 600000),
         "The files first differ at byte 600,001 (offset 0x927C0).\n\n"
         "File 1: 1,234,570 bytes\nFile 2: 1,234,570 bytes"},
        {WithByteChanged(data, 0), data,
         "The files first differ at byte 1 (offset 0x0).\n\n"
         "File 1: 1,234,570 bytes\nFile 2: 1,234,570 bytes"},
        {data, data.substr(0, 4096),
         "File 2 ended first, after 4,096 bytes; up to there the files are identical.\n\n"
         "File 1: 1,234,570 bytes\nFile 2: 4,096 bytes"},
        {"", "x", "File 1 is empty; File 2 is not.\n\nFile 1: 0 bytes\nFile 2: 1 byte"},
        {"y", "", "File 2 is empty; File 1 is not.\n\nFile 1: 1 byte\nFile 2: 0 bytes"},
        // What was read of a pipe that ended is its size; one that did not
        // end has none.
        {"abc", "abcdef",
         "File 1 ended first, after 3 bytes; up to there the files are identical.\n\n"
         "File 1: 3 bytes\nFile 2: 6 bytes",
         1},
        {"abcdef", "abc",
         "File 2 ended first, after 3 bytes; up to there the files are identical.\n\n"
         "File 1: 6 bytes\nFile 2: 3 bytes",
         2},
        {"abcdef", "abc",
         "File 2 ended first, after 3 bytes; up to there the files are identical.\n\n"
         "File 1: " +
             unknown + "\nFile 2: 3 bytes",
         1},
        {"abc", "abcdef",
         "File 1 ended first, after 3 bytes; up to there the files are identical.\n\n"
         "File 1: 3 bytes\nFile 2: " +
             unknown,
         2},
    };
    for (const auto& c : cases) {
        std::optional<FedPipe> pipe;
        if (c.pipe != 0)
            pipe.emplace(dir, c.pipe == 1 ? c.first : c.second);
        const std::string a = c.pipe == 1 ? pipe->Name() : dir.Write("a", c.first);
        const std::string b = c.pipe == 2 ? pipe->Name() : dir.Write("b", c.second);
        const ComparisonVerdict verdict = VerdictOf(a, b);
        EXPECT_EQ(verdict.code, 1000) << c.details;
        EXPECT_FALSE(verdict.failure);
        EXPECT_EQ(verdict.message, "Files are different.");
        EXPECT_EQ(verdict.details, c.details);
    }
}

// A stopped comparison has no verdict: nothing to tell, nothing failed.
void ExpectStopped(const ComparisonVerdict& verdict)
{
    EXPECT_EQ(verdict.code, kCompareCancelled);
    EXPECT_FALSE(verdict.failure);
    EXPECT_EQ(verdict.message, "");
    EXPECT_EQ(verdict.details, "");
    EXPECT_EQ(verdict.startTime, 0);
}

TEST(Observer, ACancelStopsEvenAReadThatWaitsAndLeavesNoVerdict)
{
    TempDir dir;
    const std::string data = Bytes(4 * 1024 * 1024);
    const std::string a = dir.Write("a", data);
    const std::string b = dir.Write("b", data);
    {
        // Stopped part-way through two regular files.
        RecordingObserver observer;
        observer.cancelAfter = 3;
        ExpectStopped(VerdictOf(a, b, true, &observer));
        EXPECT_EQ(observer.calls, 3);
    }
#ifndef _WIN32
    // Stopped while it waits on a pipe that a writer holds open but never feeds.
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd = open(fifo.c_str(), O_WRONLY);
        pause();
        _exit(fd >= 0 ? 0 : 1);
    }
    RecordingObserver observer;
    std::thread stopper([&] {
        usleep(100 * 1000);
        observer.token.Cancel();
    });
    ExpectStopped(VerdictOf(a, fifo, true, &observer));
    stopper.join();
    EXPECT_EQ(observer.sizes.second, -1);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
#endif
}

// --- failures the host can't produce on demand ---

TEST(EngineFailures, OpenFailuresGiveTheirCauseAndMessage)
{
    TempDir dir;
    const std::string a = dir.Write("a", "x");
    const std::string b = dir.Write("b", "x");
    struct
    {
        std::string failing;
        long osError;
        int code;
        std::string text;
    } cases[] = {
        // Deleted between the existence test and the open.
        {a, kHostErrors.notFound, 2, a + " was not found."},
        {b, kHostErrors.accessDenied, 5, "Access to " + b + " was denied."},
        {a, kHostErrors.tooManyOpenFiles, 4,
         a + " could not be opened because there are too many open files."},
        {b, kHostErrors.hardIO, 10, "A hardware I/O error was reported while accessing " + b + "."},
        {a, kHostErrors.unknown, 1, "An unknown error occurred while accessing " + a + "."},
    };
    for (const auto& c : cases) {
        FileFaults faults;
        faults.FailOpen(c.failing, c.osError);
        const ComparisonVerdict verdict = VerdictOf(a, b, false);
        EXPECT_EQ(verdict.code, c.code) << c.text;
        EXPECT_TRUE(verdict.failure) << c.text;
        EXPECT_EQ(verdict.message, c.text);
        EXPECT_EQ(verdict.details, "") << c.text;
    }
}

TEST(EngineFailures, LongOpenFailureTextIsCutAt254WithoutSplittingACharacter)
{
    TempDir dir;
    const std::string b = dir.Write("b", "x");
    // The path is made long by "./" steps, not by a long name, which a file
    // system may refuse, and kept within the 259 bytes of a Windows path. A
    // name of two-byte characters then lies across the 254-byte limit, with a
    // character beginning at the message's 254th byte (the cut falls before
    // it, at 253) or at its 255th (the cut falls at the limit).
    const std::size_t head = std::string("Access to ").size() + dir.path().size() + 1;
    std::string steps;
    while (head + steps.size() < 246)
        steps += "./";
    for (const std::size_t cut : {253u, 254u}) {
        std::string name = steps;
        if ((head + name.size()) % 2 != cut % 2)
            name += 'p';
        for (int i = 0; i < 6; ++i)
            name += "\xC3\xA9"; // é
        const std::string a = dir.Write(name, "x");
        FileFaults faults;
        faults.FailOpen(a, kHostErrors.accessDenied);
        const ComparisonVerdict verdict = VerdictOf(a, b, false);
        EXPECT_EQ(verdict.code, 5);
        EXPECT_EQ(verdict.message, ("Access to " + a + " was denied.").substr(0, cut));
    }
}

// Where a text is cut to fit: never inside a character, but a run of
// continuation bytes too long to be one is cut where the limit falls.
TEST(EngineFailures, TextsAreCutBetweenCharacters)
{
    struct
    {
        std::string_view text;
        std::size_t limit, length;
    } cases[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"a\xC3\xA9", 2, 1},
        {"a\xF0\x9F\x98\x80"
         "b",
         2, 1},
        {"a\xF0\x9F\x98\x80"
         "b",
         4, 1},
        {"a\xF0\x9F\x98\x80"
         "b",
         5, 5},
        {"a\xF0\x80\x80\x80\x80"
         "b",
         5, 5},
        {"\x80\x80\x80", 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8PrefixLength(c.text, c.limit), c.length)
            << testing::PrintToString(std::string(c.text)) << " / " << c.limit;
}

TEST(EngineFailures, ReadErrorPartWayNamesTheFullPath)
{
    TempDir dir;
    dir.Write("a", Bytes(100000));
    dir.Write("b", Bytes(100000));
    const struct Back
    {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{std::filesystem::current_path()};
    std::filesystem::current_path(dir.path());
    const std::string full = std::filesystem::path(dir / "a").make_preferred().string();
    struct
    {
        long osError;
        std::string text;
    } cases[] = {
        {kHostErrors.hardIO, "A hardware I/O error was reported while accessing " + full + "."},
        {kHostErrors.lockViolation, "A locking violation occurred while accessing " + full + "."},
    };
    for (const auto& c : cases) {
        // Reads go file1, file2, file1, ...: the third fails, on file1, after
        // each file has handed over a first chunk.
        FileFaults faults;
        faults.FailReadsAfter(2, c.osError);
        const ComparisonVerdict verdict = VerdictOf("a", "b");
        EXPECT_EQ(verdict.code, 1);
        EXPECT_TRUE(verdict.failure);
        EXPECT_EQ(verdict.message, "Error " + std::to_string(c.osError) +
                                       " occurred performing file comparison:\n" + c.text);
        EXPECT_EQ(verdict.details, "");
        // The reads began: the failure keeps the time they did.
        EXPECT_NE(verdict.startTime, 0);
    }
}

// A read that fails at a chunk another thread reads: the comparison fails,
// unless what a comparison from the first byte on meets first is a
// difference or an end before it. On every plan, however the threads go.
TEST(EngineFailures, AReadErrorFailsUnlessAPartingComesFirst)
{
    TempDir dir;
    const std::size_t size = 200000;
    const std::string data = Bytes(size);
    const std::string a = dir.Write("a", data);
    const std::string full = std::filesystem::path(a).make_preferred().string();
    const std::string failed = "Error " + std::to_string(kHostErrors.hardIO) +
                               " occurred performing file comparison:\n"
                               "A hardware I/O error was reported while accessing " +
                               full + ".";
    struct
    {
        const char* what;
        std::string second;
        std::uint64_t failAt;
        int code;
        std::string details;
    } cases[] = {
        {"the error alone", data, 150000, 1, ""},
        {"at the very start", data, 0, 1, ""},
        {"a difference before it", WithByteChanged(data, 1000), 150000, 1000,
         "The files first differ at byte 1,001 (offset 0x3E8).\n\n"
         "File 1: 200,000 bytes\nFile 2: 200,000 bytes"},
        {"a difference after it", WithByteChanged(data, 160000), 150000, 1, ""},
        {"file 2 ended before it", data.substr(0, 100000), 150000, 1000,
         "File 2 ended first, after 100,000 bytes; up to there the files are identical.\n\n"
         "File 1: 200,000 bytes\nFile 2: 100,000 bytes"},
    };
    const std::string b = dir / "b";
    for (const auto& c : cases) {
        dir.Write("b", c.second);
        for (const TestPlan& plan : kPlans) {
            for (int round = 0; round < 5; ++round) {
                const ScopedReadPlan scoped(plan);
                FileFaults faults;
                faults.FailReadsAt(a, c.failAt, kHostErrors.hardIO);
                // Some rounds, the first chunks come in last; some, those
                // past the one where the read fails.
                if (round % 3 == 1)
                    faults.DelayReads(0, 2 * plan.chunkSize, 3);
                if (round % 3 == 2)
                    faults.DelayReads(c.failAt + plan.chunkSize, size, 3);
                const ComparisonVerdict verdict = VerdictOf(a, b);
                EXPECT_EQ(verdict.code, c.code) << c.what << " on " << plan.threads;
                EXPECT_EQ(verdict.failure, c.code == 1) << c.what;
                EXPECT_EQ(verdict.message, c.code == 1 ? failed : OutcomeText(c.code)) << c.what;
                EXPECT_EQ(verdict.details, c.details) << c.what << " on " << plan.threads;
            }
        }
    }
}

// A size that says less than the file holds decides nothing: the end is
// where the reads end.
TEST(Engine, ASizeThatSaysTooLittleDecidesNothing)
{
    TempDir dir;
    const std::string data = Bytes(100000);
    const std::string a = dir.Write("a", data);
    const std::string same = dir.Write("same", data);
    const std::string late = dir.Write("late", WithByteChanged(data, 99995));
    for (const TestPlan& plan : kPlans) {
        const ScopedReadPlan scoped(plan);
        FileFaults faults;
        faults.UnderstateSize(a, 10);
        EXPECT_EQ(VerdictOf(a, same).code, 0) << plan.threads;
        EXPECT_EQ(VerdictOf(same, a).code, 0) << plan.threads;
        const ComparisonVerdict verdict = VerdictOf(a, late);
        EXPECT_EQ(verdict.code, 1000) << plan.threads;
        EXPECT_EQ(verdict.details.substr(0, verdict.details.find('\n')),
                  "The files first differ at byte 99,996 (offset 0x1869B).")
            << plan.threads;
    }
}

TEST(EngineFailures, AForeignFailureIsAnUnhandledError)
{
    TempDir dir;
    const std::string a = dir.Write("a", "x");
    const std::string b = dir.Write("b", "x");
    FileFaults faults;
    faults.ThrowFromReads();
    const ComparisonVerdict verdict = VerdictOf(a, b, false);
    EXPECT_EQ(verdict.code, 1);
    EXPECT_TRUE(verdict.failure);
    EXPECT_EQ(verdict.message, "An unhandled error occurred while comparing files.");
}

} // namespace

namespace {

TEST(EngineFailures, OutOfMemoryWhileBuildingTheText)
{
    const std::string longMissing = "/nonexistent/" + std::string(3000, 'm');
    FailAllocationsOver(2000);
    const CFileComparison comparison(longMissing.c_str(), "/", false);
    FailAllocationsOver(kNoAllocationLimit);
    EXPECT_EQ(comparison.Verdict().code, 1);
    EXPECT_TRUE(comparison.Verdict().failure);
    EXPECT_EQ(comparison.Verdict().message,
              "Error 0 occurred performing file comparison:\nOut of memory.");
    EXPECT_EQ(comparison.Verdict().details, "");
}

} // namespace

#ifndef _WIN32
namespace {

// A pipe that nobody writes to yet: the comparison waits for it where a stop
// can end the wait, and a writer that comes late is read in full.
TEST(Observer, APipeWithoutAWriterWaitsWhereAStopReachesIt)
{
    TempDir dir;
    const std::string data = Bytes(5000);
    const std::string file = dir.Write("file", data);
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        RecordingObserver observer;
        std::thread stopper([&] {
            usleep(100 * 1000);
            observer.token.Cancel();
        });
        ExpectStopped(VerdictOf(file, fifo, true, &observer));
        stopper.join();
    }
    RecordingObserver observer;
    std::thread late([&] {
        usleep(100 * 1000);
        const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        (void)!write(fd, data.data(), data.size());
        close(fd);
    });
    const ComparisonVerdict verdict = VerdictOf(file, fifo, true, &observer);
    late.join();
    EXPECT_EQ(verdict.code, 0);
    EXPECT_EQ(verdict.message, "Files are identical.");
}

} // namespace
#else
namespace {

// Stops a comparison a moment after it has begun. Should the stop not reach
// it, `release` ends its wait after a while, so that the failure ends too.
class Stopper
{
public:
    Stopper(CCancelToken& token, std::function<void()> release)
        : m_thread([this, &token, release = std::move(release)] {
              Sleep(100);
              token.Cancel();
              if (WaitForSingleObject(m_ended, 10000) == WAIT_TIMEOUT) {
                  m_reached = false;
                  release();
              }
          })
    {
    }
    ~Stopper() { CloseHandle(m_ended); }
    Stopper(const Stopper&) = delete;
    Stopper& operator=(const Stopper&) = delete;

    // Once the comparison has ended: whether the stop reached it.
    bool Reached()
    {
        SetEvent(m_ended);
        m_thread.join();
        return m_reached;
    }

private:
    HANDLE m_ended = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    bool m_reached = true;
    std::thread m_thread;
};

// A pipe that nobody writes to yet: the comparison waits for it where a stop
// can end the wait, and lets go of the pipe; a writer that comes late is read
// in full.
TEST(Observer, APipeWithoutAWriterWaitsWhereAStopReachesIt)
{
    TempDir dir;
    const std::string data = Bytes(5000);
    const std::string file = dir.Write("file", data);
    {
        PipeServer pipe;
        ASSERT_TRUE(pipe.Made());
        RecordingObserver observer;
        Stopper stopper(observer.token, [&] { pipe.WriteAndClose(data); });
        ExpectStopped(VerdictOf(file, pipe.Name(), true, &observer));
        EXPECT_TRUE(stopper.Reached());
        EXPECT_TRUE(pipe.ReaderLetGo());
    }
    PipeServer pipe;
    RecordingObserver observer;
    std::thread late([&] {
        Sleep(100);
        pipe.WriteAndClose(data);
    });
    const ComparisonVerdict verdict = VerdictOf(file, pipe.Name(), true, &observer);
    late.join();
    EXPECT_EQ(verdict.code, 0);
    EXPECT_EQ(verdict.message, "Files are identical.");
}

// An open that waits (as one of a file on a share that does not answer
// does): the stop reaches it too, even one that the thread making it reaches
// only well after the stop came (held up, as a busy system may hold it). The
// open here waits on a pipe of the test's.
HANDLE g_waitedOn = INVALID_HANDLE_VALUE;
const CCancelToken* g_stoppedBy = nullptr;
DWORD g_lateBy = 0;
HANDLE WINAPI WaitingOpen(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE)
{
    if (g_lateBy != 0) {
        while (!g_stoppedBy->IsCancelled())
            Sleep(1);
        Sleep(g_lateBy);
    }
    char byte = 0;
    DWORD got = 0;
    if (ReadFile(g_waitedOn, &byte, 1, &got, nullptr))
        SetLastError(ERROR_BAD_NETPATH);
    return INVALID_HANDLE_VALUE;
}

TEST(Observer, AStopReachesAnOpenThatWaits)
{
    TempDir dir;
    const std::string a = dir.Write("a", "x");
    const std::string b = dir.Write("b", "x");
    for (const DWORD lateBy : {0, 300}) {
        PipeServer pipe;
        ASSERT_TRUE(pipe.Made());
        g_waitedOn =
            CreateFileA(pipe.Name().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(g_waitedOn, INVALID_HANDLE_VALUE);
        const ScopedSysCalls scope;
        Sys().open = WaitingOpen;

        SCOPED_TRACE(testing::Message() << "late by " << lateBy);
        RecordingObserver observer;
        g_stoppedBy = &observer.token;
        g_lateBy = lateBy;
        Stopper stopper(observer.token, [&] { pipe.WriteAndClose("x"); });
        ExpectStopped(VerdictOf(a, b, true, &observer));
        EXPECT_TRUE(stopper.Reached()) << lateBy;
        CloseHandle(g_waitedOn);
    }
}

} // namespace
#endif
