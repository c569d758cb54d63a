// A file whose bytes change while korvello reads it gets no verdict; a file
// whose bytes stay gets one, whatever else happens to it meanwhile. The real
// binary compares a file with a pipe that the test feeds, so the test decides
// what happens to the file between korvello's open and its last read: each
// action lands while korvello waits for the pipe. Every action runs against
// korvello as root, as the file's owner and as another user, on the test
// folder's file system, on an ext4 whose 128-byte inodes keep whole seconds,
// and on a tmpfs, with the file as korvello's first file and as its second.

#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sched.h>
#include <sstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOwner = 4242;
constexpr uid_t kOther = 65534;
constexpr std::size_t kSize = 200 * 1024;
// Where a write lands: well past what korvello has read when it waits.
constexpr std::size_t kWriteAt = 150 * 1024;

std::string Pattern(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 13 + i / 509);
    return data;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The file systems the tests mount live in a mount namespace of their own,
// made before any thread: they go with the test, however it ends.
const bool kMountsOfItsOwn = [] {
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0)
        return false;
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}();

// A korvello that ended early fails the test's write to its pipe, rather
// than ending the test.
const bool kPipeWritesFail = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}();

int Shell(const std::string& command)
{
    return RunProgram("/bin/sh", {"-c", command}).status;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// The system's lease-break time, shortened while the object lasts and set
// back after. It is a setting of the whole machine: one run at a time holds
// it, under a lock that the system lets go of however the run ends, and the
// lock file keeps the value to set back. A run that finds one there (left by
// a run that was killed) sets it back first.
class LeaseBreakTime
{
public:
    explicit LeaseBreakTime(const std::string& seconds)
    {
        m_lock = open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_lock < 0 || flock(m_lock, LOCK_EX) != 0) {
            ADD_FAILURE() << "no lock for " << kSetting << ": " << strerror(errno);
            return;
        }
        const std::string leftBehind = ReadAllOf(m_lock);
        if (!leftBehind.empty())
            std::ofstream(kSetting) << leftBehind;
        std::ifstream(kSetting) >> m_saved;
        // Kept before the setting changes, so that it outlives a kill.
        if (m_saved.empty() || ftruncate(m_lock, 0) != 0 ||
            pwrite(m_lock, m_saved.data(), m_saved.size(), 0) < 0 || fsync(m_lock) != 0) {
            ADD_FAILURE() << "can't keep " << kSetting;
            return;
        }
        std::ofstream(kSetting) << seconds;
    }
    ~LeaseBreakTime()
    {
        if (!m_saved.empty()) {
            std::ofstream(kSetting) << m_saved;
            (void)!ftruncate(m_lock, 0);
        }
        if (m_lock >= 0)
            close(m_lock);
    }
    LeaseBreakTime(const LeaseBreakTime&) = delete;
    LeaseBreakTime& operator=(const LeaseBreakTime&) = delete;

    // Where the lock lives: with the system's other locks, which go at the
    // next boot, as the setting does.
    static std::string LockPath()
    {
        const char* folder = fs::is_directory("/run/lock") ? "/run/lock" : "/tmp";
        return std::string(folder) + "/korvello-lease-break-time";
    }

private:
    static std::string ReadAllOf(int fd)
    {
        char text[64];
        const ssize_t length = pread(fd, text, sizeof text - 1, 0);
        return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
    }

    static constexpr const char* kSetting = "/proc/sys/fs/lease-break-time";
    int m_lock = -1;
    std::string m_saved;
};

// The writing end of `fifo`, once the run has opened its reading end; -1
// when the run ends without (it failed before).
int OpenOnceRead(const std::string& fifo, std::future<ProcessResult>& run)
{
    for (;;) {
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, 0);
            return fd;
        }
        if (errno != ENXIO ||
            run.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready)
            return -1;
    }
}

// Runs `command` (korvello comparing something with `fifo`, in whatever
// wrapper) and hands over the pipe's writing end once korvello has opened it.
std::future<ProcessResult> StartComparison(const std::vector<std::string>& command,
                                           const std::string& fifo, int& pipeEnd)
{
    auto run = std::async(std::launch::async, [command] {
        const std::vector<std::string> args(command.begin() + 1, command.end());
        return RunProgram(command.front(), args, {{"DISPLAY", ""}});
    });
    pipeEnd = OpenOnceRead(fifo, run);
    return run;
}

// Writes the first kilobyte of `contents` into the pipe and waits until
// korvello has read it: both files are open then, and korvello waits for more.
bool FeedTheStart(int pipeEnd, std::string_view contents, std::future<ProcessResult>& run)
{
    if (!WriteAll(pipeEnd, contents.substr(0, 1024)))
        return false;
    for (;;) {
        int unread = 0;
        if (ioctl(pipeEnd, FIONREAD, &unread) != 0)
            return false;
        if (unread == 0)
            return true;
        if (run.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
            return false;
    }
}

// True while some process holds a lease on the file `path` names (one
// that a writer is waiting for to break, with `breaking`).
bool Leased(const std::string& path, bool breaking = false)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("LEASE") != std::string::npos && line.find(inode) != std::string::npos &&
            (!breaking || line.find("BREAKING") != std::string::npos))
            return true;
    }
    return false;
}

bool Breaking(const std::string& path)
{
    return Leased(path, true);
}

// Waits until nobody holds a lease on `path` any more: the system takes it
// back once the break time a writer asked for has run out, when the file is
// next opened (here for reading, which no lease holds off). False after ten
// seconds.
bool LeaseGone(const std::string& path)
{
    for (int i = 0; i < 1000; ++i) {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            close(fd);
        if (!Leased(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Opens `path` for writing in a child that waits for the lease at most
// `patience`, and writes `bytes` at `offset` once in (nothing when empty).
// Returns when the child has ended: true when it got in.
bool WriterThatWaits(const std::string& path, std::chrono::milliseconds patience,
                     const std::string& bytes = {}, off_t offset = 0, int flags = 0)
{
    const pid_t child = fork();
    if (child == 0) {
        struct sigaction none = {};
        none.sa_handler = [](int) {};
        sigaction(SIGALRM, &none, nullptr); // the alarm ends the wait, not the child
        ualarm(static_cast<useconds_t>(patience.count() * 1000), 0);
        const int fd = open(path.c_str(), O_WRONLY | flags);
        if (fd < 0)
            _exit(1);
        if (!bytes.empty() &&
            pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()))
            _exit(2);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Maps `path` for writing in a child (its open waits for a lease) and writes
// `bytes` at `offset` through the mapping, with no system call. True when it
// got in.
bool WriterThroughAMapping(const std::string& path, const std::string& bytes, off_t offset)
{
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(path.c_str(), O_RDWR);
        if (fd < 0)
            _exit(1);
        void* map = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED)
            _exit(2);
        std::memcpy(static_cast<char*>(map) + offset, bytes.data(), bytes.size());
        munmap(map, kSize);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Action
{
    const char* name;
    // Whether korvello is to give its verdict (no change of the bytes) or 11.
    bool verdict;
    // Only where korvello holds a lease: as root or as the file's owner.
    bool leasedOnly;
    // Done to the file while korvello waits; returns the bytes the file now
    // holds from kWriteAt on (its old ones when it wrote nothing).
    std::function<std::string(const std::string& file, const std::string& dir)> run;
    // Opens the file for writing, writing nothing (as touch does before it
    // sets the times). On tmpfs, where a write through a mapping leaves no
    // trace, a writer that was in takes the verdict, unless a lease kept it out.
    bool writerOpens = false;
};

std::string Unchanged()
{
    return Pattern(kSize).substr(kWriteAt);
}

const Action kActions[] = {
    // Metadata alone.
    {"TouchAccessTime", true, false,
     [](const std::string& file, const std::string&) {
         EXPECT_EQ(Shell("touch -a " + Quoted(file)), 0);
         return Unchanged();
     },
     true},
    {"ChmodAndBack", true, false,
     [](const std::string& file, const std::string&) {
         EXPECT_EQ(chmod(file.c_str(), 0600), 0);
         EXPECT_EQ(chmod(file.c_str(), 0644), 0);
         return Unchanged();
     }},
    {"ChownAndBack", true, false,
     [](const std::string& file, const std::string&) {
         struct stat info;
         EXPECT_EQ(stat(file.c_str(), &info), 0);
         EXPECT_EQ(chown(file.c_str(), kOwner + 1, static_cast<gid_t>(-1)), 0);
         EXPECT_EQ(chown(file.c_str(), info.st_uid, static_cast<gid_t>(-1)), 0);
         return Unchanged();
     }},
    {"NewHardLink", true, false,
     [](const std::string& file, const std::string&) {
         EXPECT_EQ(link(file.c_str(), (file + ".link").c_str()), 0);
         return Unchanged();
     }},
    {"Renamed", true, false,
     [](const std::string& file, const std::string&) {
         EXPECT_EQ(rename(file.c_str(), (file + ".moved").c_str()), 0);
         return Unchanged();
     }},
    {"ExtendedAttributeSet", true, false,
     [](const std::string& file, const std::string&) {
         EXPECT_EQ(setxattr(file.c_str(), "user.korvello", "x", 1, 0), 0) << strerror(errno);
         return Unchanged();
     }},
    {"TarKeepsTheAccessTime", true, false,
     [](const std::string& file, const std::string& dir) {
         EXPECT_EQ(Shell("tar --atime-preserve=replace -cf " + Quoted(dir + "/archive.tar") + " " +
                         Quoted(file) + " 2>/dev/null"),
                   0);
         return Unchanged();
     }},
    // A setting of the modification time can't be told from a write that set
    // it back: no verdict, the lesser harm.
    {"TouchSetsTheTimes", false, false,
     [](const std::string& file, const std::string&) {
         // Under a lease touch's open is refused, and it sets the times by name.
         EXPECT_EQ(Shell("touch -d 2001-09-09T01:46:40 " + Quoted(file) + " 2>/dev/null"), 0);
         return Unchanged();
     },
     true},
    // Writers that were refused or gave up, while the lease ran out.
    {"RefusedWriterOutlastsTheLease", true, true,
     [](const std::string& file, const std::string&) {
         errno = 0;
         EXPECT_LT(open(file.c_str(), O_WRONLY | O_NONBLOCK), 0);
         EXPECT_EQ(errno, EWOULDBLOCK);
         EXPECT_EQ(
             Shell("truncate -s " + std::to_string(kSize) + " " + Quoted(file) + " 2>/dev/null"),
             1);
         EXPECT_TRUE(LeaseGone(file));
         return Unchanged();
     }},
    {"WriterGaveUpAndTheLeaseRanOut", true, true,
     [](const std::string& file, const std::string&) {
         EXPECT_FALSE(WriterThatWaits(file, std::chrono::milliseconds(300)));
         EXPECT_TRUE(LeaseGone(file));
         return Unchanged();
     }},
    // Writes that leave the size alone (and, with whole-second times, most
    // likely the modification time): a writer without a lease in its way
    // gets in at once, one with waits out the lease.
    {"SameSizeWrite", false, false,
     [](const std::string& file, const std::string&) {
         EXPECT_TRUE(WriterThatWaits(file, std::chrono::seconds(30), "XXXX", kWriteAt));
         std::string now = Unchanged();
         now.replace(0, 4, "XXXX");
         return now;
     }},
    {"TruncatedAndRewrittenToTheSameSize", false, false,
     [](const std::string& file, const std::string&) {
         std::string whole = Pattern(kSize);
         whole.replace(kWriteAt, 4, "YYYY");
         EXPECT_TRUE(WriterThatWaits(file, std::chrono::seconds(30), whole, 0, O_TRUNC));
         return whole.substr(kWriteAt);
     }},
    // A write through a shared mapping makes no event; with it a change of
    // mode makes one that must not excuse the moved time.
    {"WrittenThroughAMappingWithAChmod", false, false,
     [](const std::string& file, const std::string&) {
         // Into the next second, so that even whole-second times move.
         const auto second = time(nullptr);
         while (time(nullptr) == second)
             std::this_thread::sleep_for(std::chrono::milliseconds(5));
         EXPECT_TRUE(WriterThroughAMapping(file, "MMMM", kWriteAt));
         EXPECT_EQ(chmod(file.c_str(), 0600), 0);
         EXPECT_EQ(chmod(file.c_str(), 0644), 0);
         std::string now = Unchanged();
         now.replace(0, 4, "MMMM");
         return now;
     }},
    // Cut short once korvello has read its first bytes, to less than it has
    // read: a file that ended before its size said.
    {"CutShortWhileRead", false, false,
     [](const std::string& file, const std::string&) {
         EXPECT_EQ(truncate(file.c_str(), 4096), 0) << strerror(errno);
         return std::string();
     }},
};
// The command that runs what follows it as user `uid`.
std::vector<std::string> AsUser(uid_t uid)
{
    const std::string id = std::to_string(uid);
    return {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
}

// The file systems the cases run on besides the test folder's: an ext4 with
// 128-byte inodes on a loop device, whose times are whole seconds; and a
// tmpfs, where a write through a mapping moves neither time nor event.
enum class Where
{
    TestFolder,
    CoarseExt4,
    Tmpfs
};

class MountedFileSystem
{
public:
    explicit MountedFileSystem(Where where)
    {
        const std::string image = m_dir / "image";
        m_mount = m_dir / "mount";
        fs::permissions(m_dir.path(), fs::perms(0755));
        fs::create_directory(m_mount);
        const std::string command = where == Where::Tmpfs
                                        ? "mount -t tmpfs -o size=16M none " + Quoted(m_mount)
                                        : "truncate -s 32M " + Quoted(image) +
                                              " && mkfs.ext4 -q -F -I 128 " + Quoted(image) +
                                              " 2>/dev/null && mount -o loop " + Quoted(image) +
                                              " " + Quoted(m_mount);
        m_mounted = Shell(command) == 0;
        if (m_mounted)
            chmod(m_mount.c_str(), 0755);
    }
    ~MountedFileSystem()
    {
        if (m_mounted)
            Shell("umount " + Quoted(m_mount));
    }
    MountedFileSystem(const MountedFileSystem&) = delete;
    MountedFileSystem& operator=(const MountedFileSystem&) = delete;
    bool Mounted() const { return m_mounted; }
    const std::string& Path() const { return m_mount; }

private:
    TempDir m_dir;
    std::string m_mount;
    bool m_mounted = false;
};

enum class Runner
{
    Root,
    Owner,
    Other
};

struct Case
{
    const Action* action;
    Runner runner;
    Where where;
    // Whether the file is korvello's second file, the pipe its first.
    bool fileSecond;

    // Whether korvello is to give its verdict.
    bool Verdict() const
    {
        return action->verdict &&
               !(where == Where::Tmpfs && runner == Runner::Other && action->writerOpens);
    }
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.action->name;
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    const char* runner[] = {"AsRoot", "AsOwner", "AsOtherUser"};
    const char* where[] = {"", "OnCoarseExt4", "OnTmpfs"};
    return std::string(info.param.action->name) + runner[static_cast<int>(info.param.runner)] +
           where[static_cast<int>(info.param.where)] +
           (info.param.fileSecond ? "AsFile2" : "AsFile1");
}

class Change : public testing::TestWithParam<Case>
{
protected:
    static void SetUpTestSuite()
    {
        if (geteuid() == 0)
            s_breakTime = new LeaseBreakTime("1");
    }
    static void TearDownTestSuite()
    {
        for (MountedFileSystem*& mounted : s_mounted) {
            delete mounted;
            mounted = nullptr;
        }
        delete s_breakTime;
        s_breakTime = nullptr;
    }

    void SetUp() override
    {
        if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "needs root and setpriv to run korvello as other users";
        MountedFileSystem*& mounted = s_mounted[static_cast<int>(GetParam().where)];
        if (GetParam().where != Where::TestFolder) {
            if (mounted == nullptr)
                mounted = new MountedFileSystem(GetParam().where);
            if (!mounted->Mounted())
                GTEST_SKIP() << "no such mount here";
        }
        if (GetParam().action->leasedOnly && GetParam().runner == Runner::Other)
            GTEST_SKIP() << "another user holds no lease";
        // Everything here must be open to the other users too.
        fs::permissions(dir.path(), fs::perms(0755));
        fs::copy_file(kKorvelloBinary, korvello);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        const std::string folder = mounted != nullptr ? mounted->Path() : dir.path();
        file = folder + "/" + GetParam().action->name;
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << contents;
        }
        ASSERT_EQ(chown(file.c_str(), GetParam().runner == Runner::Root ? 0 : kOwner, 0), 0);
    }
    void TearDown() override
    {
        if (!file.empty())
            Shell("rm -f " + Quoted(file) + "*");
    }

    // Starts `korvello /cmd /err file fifo` (or `fifo file`) as the case's
    // user and hands over the pipe's writing end once korvello has opened
    // both.
    std::future<ProcessResult> Start(int& pipeEnd)
    {
        std::vector<std::string> command{korvello, "/cmd", "/err", file, fifo};
        if (GetParam().fileSecond)
            std::swap(command[3], command[4]);
        const Runner runner = GetParam().runner;
        if (runner != Runner::Root) {
            const std::vector<std::string> as = AsUser(runner == Runner::Owner ? kOwner : kOther);
            command.insert(command.begin(), as.begin(), as.end());
        }
        return StartComparison(command, fifo, pipeEnd);
    }

    static LeaseBreakTime* s_breakTime;
    static MountedFileSystem* s_mounted[3];
    TempDir dir;
    const std::string korvello = dir / "korvello";
    const std::string contents = Pattern(kSize);
    const std::string fifo = dir / "fifo";
    std::string file;
};

LeaseBreakTime* Change::s_breakTime = nullptr;
MountedFileSystem* Change::s_mounted[3] = {};

TEST_P(Change, OnlyAChangeOfTheBytesTakesTheVerdict)
{
    int pipeEnd = -1;
    auto run = Start(pipeEnd);
    ASSERT_GE(pipeEnd, 0) << run.get().err;
    ASSERT_TRUE(FeedTheStart(pipeEnd, contents, run));
    const std::string tail = GetParam().action->run(file, dir.path());
    // The rest is what the file holds now, so that every byte korvello reads
    // matches: only the change itself can tell. (A file cut short shows
    // korvello a difference, where it may stop: its answer is the same.)
    const bool fed = WriteAll(pipeEnd, std::string_view(contents).substr(1024, kWriteAt - 1024)) &&
                     WriteAll(pipeEnd, tail);
    close(pipeEnd);
    if (GetParam().Verdict()) {
        ASSERT_TRUE(fed);
    }
    const ProcessResult result = run.get();
    if (GetParam().Verdict()) {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.status, 11);
        EXPECT_EQ(result.err,
                  "korvello: A sharing violation occurred while accessing " + file + ".\n");
    }
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Action& action : kActions) {
        for (Runner runner : {Runner::Root, Runner::Owner, Runner::Other}) {
            for (Where where : {Where::TestFolder, Where::CoarseExt4, Where::Tmpfs}) {
                for (bool fileSecond : {false, true})
                    cases.push_back({&action, runner, where, fileSecond});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Actions, Change, testing::ValuesIn(AllCases()), CaseName);

// A writer that mapped the file before korvello opened it writes through
// the mapping without a system call: nothing notes it. As root or the owner
// korvello's lease is refused while that mapping stands, and it says so.
TEST(ChangeThroughAMapping, AStandingWritableMappingRefusesTheLease)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for the lease";
    TempDir dir;
    const std::string a = dir.Write("a", Pattern(8192));
    const std::string b = dir.Write("b", Pattern(8192));
    const int fd = open(b.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    void* map = mmap(nullptr, 8192, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(map, MAP_FAILED);
    close(fd);
    const ProcessResult result = RunKorvello({"/cmd", "/err", a, b});
    munmap(map, 8192);
    EXPECT_EQ(result.status, 11);
    EXPECT_EQ(result.err, "korvello: A sharing violation occurred while accessing " + b + ".\n");
}

// An overlay's file copied up to its upper layer by a change of mode: the
// bytes korvello reads stay the lower file's, and are the same.
TEST(ChangeOnAnOverlay, ACopyUpIsNoChange)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount an overlay";
    TempDir dir;
    for (const char* folder : {"lower", "upper", "work", "merged"})
        fs::create_directory(dir / folder);
    const std::string contents = Pattern(kSize);
    dir.Write("lower/file", contents);
    if (Shell("mount -t overlay overlay -o lowerdir=" + dir / "lower" + ",upperdir=" +
              dir / "upper" + ",workdir=" + dir / "work" + " " + Quoted(dir / "merged")) != 0)
        GTEST_SKIP() << "no overlay mount here";
    const std::string file = dir / "merged/file";
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto run = std::async(std::launch::async, [&] {
        return RunKorvello({"/cmd", "/err", file, fifo});
    });
    const int pipeEnd = OpenOnceRead(fifo, run);
    ASSERT_GE(pipeEnd, 0) << run.get().err;
    ASSERT_TRUE(FeedTheStart(pipeEnd, contents, run));
    EXPECT_EQ(chmod(file.c_str(), 0600), 0);
    EXPECT_TRUE(fs::exists(dir / "upper/file")) << "not copied up";
    ASSERT_TRUE(WriteAll(pipeEnd, std::string_view(contents).substr(1024)));
    close(pipeEnd);
    const ProcessResult result = run.get();
    Shell("umount " + Quoted(dir / "merged"));
    EXPECT_EQ(result.status, 0) << result.err;
}

// What happens to the file while korvello waits for the pipe, in the test
// below.
enum class Meanwhile
{
    Nothing,
    // A writer waits for the lease until the comparison ends.
    WriterStillWaiting,
    // A writer gets in (at once, or once the lease has run out) and writes
    // without changing the size: the modification time most likely stays.
    Write,
    // The same, and the modification time is set back to what it was.
    WriteSettingTheTimeBack,
    ChmodAndBack,
};

// Whether /proc is there, or a descriptor is left for the watch, decides
// nothing: a writer still waiting for the lease when the comparison ends has
// written nothing, and a write is seen through the file's name as well.
// Where korvello has neither a lease (another user's file, or one that ran
// out) nor a watch (no descriptor left for it), the status-change time,
// which no program sets back, is the evidence: a write that set the
// modification time back takes the verdict, and so does a chmod.
TEST(ChangeWithoutProc, TheVerdictDoesNotDependOnIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for the lease and the mounts";
    const LeaseBreakTime breakTime("5");
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    const std::string korvello = dir / "korvello";
    fs::copy_file(kKorvelloBinary, korvello);
    const std::string contents = Pattern(kSize);
    const std::vector<std::string> noProc = {"/usr/bin/unshare",
                                             "--mount",
                                             "--propagation",
                                             "private",
                                             "/bin/sh",
                                             "-c",
                                             "mount -t tmpfs none /proc && exec \"$@\"",
                                             "sh"};
    std::vector<std::string> noProcOtherUser = noProc;
    for (const std::string& word : AsUser(kOther))
        noProcOtherUser.push_back(word);
    // Three standard streams, the pipe, the file, and no room for a watch.
    const std::vector<std::string> fiveDescriptors = {"/usr/bin/prlimit", "--nofile=5", "--"};
    std::vector<std::string> fiveDescriptorsOtherUser = fiveDescriptors;
    for (const std::string& word : AsUser(kOther))
        fiveDescriptorsOtherUser.push_back(word);
    struct
    {
        const char* what;
        std::vector<std::string> wrapper;
        Meanwhile meanwhile;
        int status;
    } cases[] = {
        {"no /proc, a writer still waiting", noProc, Meanwhile::WriterStillWaiting, 0},
#ifndef KORVELLO_SANITIZED // whose runtime wants descriptors of its own
        {"five descriptors, a writer still waiting", fiveDescriptors, Meanwhile::WriterStillWaiting,
         0},
        {"five descriptors, a writer that outwaits the lease and sets the time back",
         fiveDescriptors, Meanwhile::WriteSettingTheTimeBack, 11},
        {"five descriptors, another user, nothing", fiveDescriptorsOtherUser, Meanwhile::Nothing,
         0},
        {"five descriptors, another user, a write that sets the time back",
         fiveDescriptorsOtherUser, Meanwhile::WriteSettingTheTimeBack, 11},
        {"five descriptors, another user, a chmod and back", fiveDescriptorsOtherUser,
         Meanwhile::ChmodAndBack, 11},
#endif
        {"no /proc, another user, a write", noProcOtherUser, Meanwhile::Write, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.Write("file", contents);
        const std::string fifo = dir / "fifo";
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        std::vector<std::string> command = c.wrapper;
        // The pipe first, so that the file's watch comes last.
        command.insert(command.end(), {korvello, "/cmd", "/err", fifo, file});
        int pipeEnd = -1;
        auto run = StartComparison(command, fifo, pipeEnd);
        ASSERT_GE(pipeEnd, 0) << run.get().err;
        ASSERT_TRUE(FeedTheStart(pipeEnd, contents, run));
        std::string tail = contents.substr(1024);
        pid_t waiting = -1;
        struct stat before;
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        switch (c.meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::WriterStillWaiting:
            waiting = fork();
            if (waiting == 0) {
                close(pipeEnd); // korvello's end of the pipe comes from the test alone
                open(file.c_str(), O_WRONLY);
                _exit(0);
            }
            while (!Breaking(file) &&
                   run.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            }
            break;
        case Meanwhile::Write:
        case Meanwhile::WriteSettingTheTimeBack:
            // Nothing holds this writer off, or the lease runs out first.
            EXPECT_TRUE(WriterThatWaits(file, std::chrono::seconds(30), "ZZZZ", kWriteAt));
            tail.replace(kWriteAt - 1024, 4, "ZZZZ");
            if (c.meanwhile == Meanwhile::WriteSettingTheTimeBack) {
                const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
                EXPECT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << strerror(errno);
            }
            break;
        case Meanwhile::ChmodAndBack:
            EXPECT_EQ(chmod(file.c_str(), 0600), 0);
            EXPECT_EQ(chmod(file.c_str(), before.st_mode & 07777), 0);
            break;
        }
        ASSERT_TRUE(WriteAll(pipeEnd, tail));
        close(pipeEnd);
        const ProcessResult result = run.get();
        if (waiting > 0) {
            kill(waiting, SIGKILL);
            waitpid(waiting, nullptr, 0);
        }
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.status == 11) {
            const std::string message =
                "korvello: A sharing violation occurred while accessing " + file + ".\n";
#ifdef KORVELLO_SANITIZED
            // The sanitizers' runtime, without /proc, adds warnings of its own
            // before and after; korvello's lines are still only its message.
            std::string ours;
            std::istringstream lines(result.err);
            for (std::string line; std::getline(lines, line);) {
                if (line.starts_with("korvello:")) {
                    ours += line + "\n";
                }
            }
            EXPECT_EQ(ours, message) << result.err;
#else
            EXPECT_EQ(result.err, message);
#endif
        }
    }
}

// The lease-break time is the machine's: a run killed while it holds it
// leaves the short value behind, and the next run sets the saved one back
// before it saves anything itself.
TEST(LeaseBreakTimeSetting, ARunKilledWhileItHoldsItIsUndoneByTheNext)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to change the setting";
    {
        // Whatever an earlier run left is set back first.
        const LeaseBreakTime settled("1");
    }
    std::string before;
    std::ifstream("/proc/sys/fs/lease-break-time") >> before;
    const pid_t killed = fork();
    if (killed == 0) {
        const LeaseBreakTime shortened("3");
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string leftBehind;
    std::ifstream("/proc/sys/fs/lease-break-time") >> leftBehind;
    EXPECT_EQ(leftBehind, "3");
    {
        const LeaseBreakTime next("2");
    }
    std::string after;
    std::ifstream("/proc/sys/fs/lease-break-time") >> after;
    EXPECT_EQ(after, before);
}

} // namespace
