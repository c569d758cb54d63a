// The real korvello against cmp -s on generated pairs, and on paths of every
// shape; nothing it compares is ever changed or opened for writing.

#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the program as a child process on files made in a temporary directory, and judges it by its
// exit status, its output and the state of the files afterwards. The differential tests build
// pairs from fixed seeds and take cmp as the reference: its status for equal or different, its
// list of bytes for the ranges, which two parsers bring to one form. The path tests try odd names,
// lengths at the limit, links, a FIFO, devices and sparse files. A system call trace then shows
// which files were opened and how. Tests that need cmp, strace or a tmpfs skip themselves without
// it.
constexpr int kDifferent = 232; // 1000 in the 8 bits of an exit status

// Keeps the low 8 bits of each number drawn, so null bytes and newlines turn up as well. The
// generator is passed by reference: each call goes on where the last one stopped, and adding a
// call changes the data of those after it.
std::string Random(std::mt19937& rng, std::size_t size)
{
    std::string data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(rng());
    return data;
}

// Runs korvello /cmd on the pair and checks that the files came out as they went in.
ProcessResult CompareUntouched(const std::string& a, const std::string& b,
                               const std::vector<std::string>& extra = {})
{
    const std::string before1 = ReadAll(a), before2 = ReadAll(b);
    // The times catch what the contents can't: a file written again with the same bytes.
    const long long mtime1 = ModifiedNs(a), mtime2 = ModifiedNs(b);
    std::vector<std::string> args{"/cmd"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(a);
    args.push_back(b);
    const ProcessResult run = RunKorvello(args);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't stand in
    // a function that returns one.
    EXPECT_EQ(ReadAll(a), before1);
    EXPECT_EQ(ReadAll(b), before2);
    EXPECT_EQ(ModifiedNs(a), mtime1);
    EXPECT_EQ(ModifiedNs(b), mtime2);
    return run;
}

TEST(Differential, AgreesWithCmpOnGeneratedPairs)
{
    if (!fs::exists("/usr/bin/cmp"))
        GTEST_SKIP() << "cmp is not installed";
    TempDir dir;
    std::mt19937 rng(20261215);
    std::vector<std::size_t> sizes = {0, 1, 2, 17, 1000};
    for (std::size_t blocks : {1, 2, 3, 8, 16}) {
        // The cast turns -1 into the largest size_t and the unsigned sum wraps back: for one block
        // the sizes are 2047, 2048 and 2049.
        for (long delta : {-1, 0, 1})
            sizes.push_back(blocks * 2048 + static_cast<std::size_t>(delta));
    }
    for (int i = 0; i < 10; ++i)
        sizes.push_back(rng() % (6 * 2048));
    int pairs = 0;
    for (std::size_t size : sizes) {
        const std::string base = Random(rng, size);
        std::vector<std::string> others = {base, base + "x"};
        if (size > 0) {
            others.push_back(base.substr(0, size - 1));
            // The first byte, the last and two at random; with a size of 1 all four are byte 0.
            for (std::size_t at : {std::size_t{0}, size - 1, rng() % size, rng() % size}) {
                std::string changed = base;
                // The mask is 1 to 255 and never 0, so the byte is sure to change; 0x41 with mask
                // 1 becomes 0x40.
                changed[at] = static_cast<char>(changed[at] ^ (1 + rng() % 255));
                others.push_back(changed);
            }
        }
        const std::string a = dir.Write("a", base);
        for (const std::string& other : others) {
            const std::string b = dir.Write("b", other);
            const int cmp = RunProgram("/usr/bin/cmp", {"-s", a, b}).status;
            // cmp gives a status above 1 for trouble, which must not pass for a difference.
            ASSERT_TRUE(cmp == 0 || cmp == 1);
            const ProcessResult run = CompareUntouched(a, b);
            EXPECT_EQ(run.status, cmp == 0 ? 0 : kDifferent)
                << "sizes " << base.size() << " and " << other.size();
            ++pairs;
        }
    }
    // There are 5 + 15 + 10 = 30 sizes. An empty base gives 2 pairs and any other 7, so 2 + 29 * 7
    // = 205 if no random size is 0. Taking sizes or variants away means lowering this bound.
    EXPECT_GT(pairs, 200);
}

// Pairs large enough to be read by several threads where the machine has
// them: differences at the edges of the start that one thread reads alone,
// of the chunks, and anywhere.
TEST(Differential, AgreesWithCmpOnLargePairs)
{
    if (!fs::exists("/usr/bin/cmp"))
        GTEST_SKIP() << "cmp is not installed";
    TempDir dir;
    std::mt19937 rng(20261231);
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    for (const std::size_t size : {5 * kMiB + 1, 9 * kMiB - 3, 17 * kMiB}) {
        const std::string base = Random(rng, size);
        const std::string a = dir.Write("a", base);
        std::vector<std::string> others = {base, base + "x", base.substr(0, size - 1),
                                           base.substr(0, 3 * kMiB)};
        // The fixed offsets end at 2 MiB - 1 and so lie inside the smallest base, which is 5 MiB +
        // 1; a smaller size in the list above could put them out of range.
        for (const std::size_t at : {kMiB - 1, kMiB, kMiB + 256 * 1024, 2 * kMiB - 1, size - 1,
                                     rng() % size, rng() % size}) {
            std::string changed = base;
            changed[at] = static_cast<char>(changed[at] ^ (1 + rng() % 255));
            others.push_back(changed);
        }
        for (const std::string& other : others) {
            const std::string b = dir.Write("b", other);
            const int cmp = RunProgram("/usr/bin/cmp", {"-s", a, b}).status;
            ASSERT_TRUE(cmp == 0 || cmp == 1);
            EXPECT_EQ(RunKorvello({"/cmd", a, b}).status, cmp == 0 ? 0 : kDifferent)
                << "sizes " << size << " and " << other.size();
        }
    }
}

// Ranges from the byte numbers cmp -l prints, by the gap rule: two
// differing bytes with no more than 16 equal ones between them are one range.
std::vector<std::pair<unsigned long long, unsigned long long>>
RangesOfCmpList(const std::string& list)
{
    std::vector<std::pair<unsigned long long, unsigned long long>> ranges; // first, last byte
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        // A line of cmp -l is the byte's number, counted from 1, and the two byte values. stoull
        // skips the padding before the number and stops at the blank after it.
        const unsigned long long byte = std::stoull(line);
        // Bytes 10 and 27 have 27 - 10 - 1 = 16 equal ones between them and join; 10 and 28 have
        // 17 and don't. The subtraction is unsigned and relies on cmp listing the bytes in
        // ascending order.
        if (!ranges.empty() && byte - ranges.back().second - 1 <= 16)
            ranges.back().second = byte;
        else
            ranges.emplace_back(byte, byte);
    }
    return ranges;
}

// The ranges of /cmd /list's output, as first and last byte, counted from 1.
std::vector<std::pair<unsigned long long, unsigned long long>>
RangesOfList(const std::string& list, unsigned long long& differing)
{
    std::vector<std::pair<unsigned long long, unsigned long long>> ranges;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        // rfind from position 0 can match only at the start of the line. `differing` is left as it
        // was if no such line comes, so the caller sets it first.
        if (line.rfind("differing ", 0) == 0) {
            std::string word;
            fields >> word >> differing;
            continue;
        }
        if (line.empty() || line[0] < '0' || line[0] > '9')
            continue;
        unsigned long long byte = 0, length = 0;
        std::string offset;
        // The offset is read as text only to get past it to the length.
        fields >> byte >> offset >> length;
        // The last byte belongs to the range: byte 10 with length 17 gives 10 to 26.
        ranges.emplace_back(byte, byte + length - 1);
    }
    return ranges;
}

// Every difference korvello lists is one cmp -l lists, grouped by the gap
// rule; and it counts as many, on pairs small and large, random and alike.
TEST(Differential, ListAgreesWithCmpList)
{
    if (!fs::exists("/usr/bin/cmp"))
        GTEST_SKIP() << "cmp is not installed";
    TempDir dir;
    std::mt19937 rng(20270101);
    for (const std::size_t size : {std::size_t{5000}, std::size_t{70000}, std::size_t{6} << 20}) {
        const std::string base = Random(rng, size);
        const std::string a = dir.Write("a", base);
        std::vector<std::string> others;
        // The two smaller sizes are random throughout, with an empty tail; the largest has 50000
        // random bytes and then the base's own, which bounds the length of the list.
        others.push_back(Random(rng, size < 100000 ? size : 50000) +
                         base.substr(size < 100000 ? size : 50000));
        // Changes lie `every` to 2 * `every` - 1 bytes apart. With 17 the closest have 16 equal
        // bytes between them and join into a range; with 18 there are at least 17 and none join;
        // 3001 leaves them far apart.
        for (const std::size_t every : {std::size_t{17}, std::size_t{18}, std::size_t{3001}}) {
            std::string changed = base;
            for (std::size_t at = rng() % every; at < size; at += every + rng() % every)
                changed[at] = static_cast<char>(changed[at] ^ (1 + rng() % 255));
            // Cutting 0 to 2 bytes off the end also lists pairs of unequal length. The first
            // change lies below offset 3001, so the cut can't remove it.
            others.push_back(changed.substr(0, size - rng() % 3));
        }
        for (const std::string& other : others) {
            const std::string b = dir.Write("b", other);
            const ProcessResult cmp = RunProgram("/usr/bin/cmp", {"-l", a, b});
            const ProcessResult list = RunKorvello({"/cmd", "/list", a, b});
            ASSERT_EQ(list.status, kDifferent) << size;
            unsigned long long differing = 0;
            const auto listed = RangesOfList(list.out, differing);
            const auto expected = RangesOfCmpList(cmp.out);
            EXPECT_EQ(listed, expected) << "size " << size << " against " << other.size();
            // cmp -l prints one line for a differing byte, so its newlines are the count.
            EXPECT_EQ(differing, std::count(cmp.out.begin(), cmp.out.end(), '\n'));
        }
    }
}

// googletest builds a new fixture object for each test, so no test sees files that another one
// made.
class Paths : public testing::Test
{
protected:
    TempDir dir;
    const std::string content = "the same content\n";
};

TEST_F(Paths, NamesOfEveryShapeAreTakenAsTheyStand)
{
    const std::string names[] = {
        "with spaces.bin",
        " leading and trailing ",
        "\tblank\t",
        "caf\xC3\xA9 \xE2\x9C\x93.bin",
        "not utf-8 \xFF\xFE\x80",
        "new\nline",
        std::string(255, 'n'),
        "-dash",
        "/cmd", // a path that holds a switch's text
    };
    const std::string same = dir.Write("same", content);
    for (const std::string& name : names) {
        const std::string path = dir.Write(name, content);
        // With /err a failure to open is worded on standard error, so an empty text there shows
        // that the name reached the system unaltered.
        const ProcessResult run = CompareUntouched(path, same, {"/err"});
        EXPECT_EQ(run.status, 0) << testing::PrintToString(name);
        EXPECT_EQ(run.err, "") << testing::PrintToString(name);
    }
    // A name the shell can't hand over alone: an argument holding a quote is raw text.
    const std::string a = dir.Write("a", content);
    const ProcessResult raw = RunKorvello({"/cmd \"" + a + "\" \"" + same + "\""});
    EXPECT_EQ(raw.status, 0);
}

TEST_F(Paths, PathsNearTheSystemsLimit)
{
    // Folders nested until the path is a little under PATH_MAX.
    std::string deep = dir.path();
    // A round adds 201 characters. create_directory makes just the last folder of a path, so the
    // path has to grow by one folder at a time.
    while (deep.size() < PATH_MAX - 300) {
        deep += "/" + std::string(200, 'd');
        ASSERT_TRUE(fs::create_directory(deep));
    }
    // The slash takes one character and the name the rest, which makes PATH_MAX - 1: the longest
    // path that fits in PATH_MAX with its terminating null.
    const std::string longPath = deep + "/" + std::string(PATH_MAX - 2 - deep.size(), 'f');
    ASSERT_EQ(longPath.size(), static_cast<std::size_t>(PATH_MAX - 1));
    {
        std::FILE* f = std::fopen(longPath.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(content.c_str(), f);
        std::fclose(f);
    }
    const std::string same = dir.Write("same", content);
    EXPECT_EQ(CompareUntouched(longPath, same).status, 0);

    // One character more and the system refuses the path as too long; the program reports that as
    // a file not found, with the path in full.
    const std::string tooLong = longPath + "x";
    const ProcessResult run = RunKorvello({"/cmd", "/err", tooLong, same});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "korvello: File not found:\n" + tooLong + "\n");
}

TEST_F(Paths, LinksFifosAndDevices)
{
    const std::string file = dir.Write("file", content);
    const std::string same = dir.Write("same", content);
    const std::string empty = dir.Write("empty", "");
    fs::create_symlink(file, dir / "to-file");
    fs::create_directory(dir / "folder");
    fs::create_directory_symlink(dir / "folder", dir / "to-folder");
    fs::create_symlink(dir / "nowhere", dir / "dangling");

    EXPECT_EQ(CompareUntouched(dir / "to-file", same).status, 0);
    // A link to a folder gets the same answer as a link to nothing, and the message names the
    // link, not its target.
    for (const std::string& missing : {dir / "to-folder", dir / "dangling"}) {
        const ProcessResult run = RunKorvello({"/cmd", "/err", missing, same});
        EXPECT_EQ(run.status, 2) << missing;
        EXPECT_EQ(run.err, "korvello: File not found:\n" + missing + "\n");
    }
    // /dev/null reads as empty, so it equals the empty file and differs from one with content.
    EXPECT_EQ(RunKorvello({"/cmd", "/dev/null", empty}).status, 0);
    EXPECT_EQ(RunKorvello({"/cmd", "/dev/null", file}).status, kDifferent);

    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until a reader opens it, and RunKorvello returns only when
    // the program has ended, so the writer needs a thread of its own.
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        // Single bytes with pauses make the program's reads come back short; it must gather them
        // up to the end that close brings.
        for (char c : content) {
            (void)!write(fd, &c, 1);
            usleep(100);
        }
        close(fd);
    });
    EXPECT_EQ(RunKorvello({"/cmd", fifo, same}).status, 0);
    writer.join();
}

// A sparse file of `size` bytes, all holes but its last byte.
void MakeSparse(const std::string& path, off_t size, char last)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Growing the file by ftruncate leaves a hole, and the one byte written after it brings the
    // length to `size`, which must be at least 1. A failed ASSERT leaves this helper only; the
    // calling test goes on.
    ASSERT_EQ(ftruncate(fd, size - 1), 0);
    ASSERT_EQ(pwrite(fd, &last, 1, size - 1), 1);
    close(fd);
}

// Counts the blocks that are allocated, which leaves out holes; the tests compare the count before
// and after a run.
blkcnt_t Blocks(const std::string& path)
{
    struct stat info = {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_blocks;
}

TEST_F(Paths, SparseFilesLargerThan4GiB)
{
    // The one difference is at offset 2^32 + 1048582, which an offset kept in 32 bits would turn
    // into 1048582, inside the hole.
    const off_t size = (off_t{1} << 32) + (off_t{1} << 20) + 7;
    const std::string a = dir / "sparse1", b = dir / "sparse2";
    MakeSparse(a, size, 'a');
    MakeSparse(b, size, 'b');
    const long long mtimeA = ModifiedNs(a), mtimeB = ModifiedNs(b);
    const blkcnt_t blocksA = Blocks(a), blocksB = Blocks(b);
    const ProcessResult run = RunKorvello({"/cmd", a, b});
    EXPECT_EQ(run.status, kDifferent) << "ended by signal " << run.signal;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ModifiedNs(a), mtimeA);
    EXPECT_EQ(ModifiedNs(b), mtimeB);
    EXPECT_EQ(fs::file_size(a), static_cast<std::uintmax_t>(size));
    // Reading a hole allocates nothing, wherever the files lie.
    EXPECT_EQ(Blocks(a), blocksA);
    EXPECT_EQ(Blocks(b), blocksB);
}

// On tmpfs, where a file's holes live in memory: reading them takes none,
// for an identical pair read to its end too.
TEST(Sparse, ReadingHolesOnTmpfsTakesNoMemory)
{
    struct statfs shm = {};
    if (statfs("/dev/shm", &shm) != 0 || shm.f_type != 0x01021994)
        GTEST_SKIP() << "/dev/shm is no tmpfs";
    TempDir dir("/dev/shm");
    const off_t size = (off_t{256} << 20) + 3;
    const std::string a = dir / "a", b = dir / "b";
    MakeSparse(a, size, 'z');
    MakeSparse(b, size, 'z');
    const blkcnt_t blocksA = Blocks(a), blocksB = Blocks(b);
    EXPECT_EQ(RunKorvello({"/cmd", "/err", a, b}).status, 0);
    // Reading a hole through a mapping can make tmpfs allocate a page for it, and this count would
    // then grow.
    EXPECT_EQ(Blocks(a), blocksA);
    EXPECT_EQ(Blocks(b), blocksB);
}

// Every file korvello opens, it opens for reading only, and it writes nothing
// but to its standard streams.
TEST(NothingWritten, TheRealBinaryOpensNothingForWriting)
{
    if (!fs::exists("/usr/bin/strace"))
        GTEST_SKIP() << "strace is not installed";
    TempDir dir;
    const std::string a = dir.Write("a", std::string(100000, 'a'));
    const std::string b = dir.Write("b", std::string(100000, 'a'));
    const std::string gone = dir / "gone";
    const std::string log = dir / "trace";
    // An equal pair, which has to be read to its end, a missing file with its message, and a run
    // that compares nothing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/cmd", a, b}, std::vector<std::string>{"/cmd", "/err", a, gone},
          std::vector<std::string>{"--version"}}) {
        // -f follows threads and child processes too; the filter keeps the calls that take a file
        // name or a descriptor.
        std::vector<std::string> traced = {
            "-f", "-qq", "-o", log, "-e", "trace=%file,%desc", kKorvelloBinary};
        traced.insert(traced.end(), args.begin(), args.end());
        const ProcessResult run =
            RunProgram("/usr/bin/strace", traced,
                       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
        ASSERT_NE(run.status, -1);
        const std::string trace = ReadAll(log);
        // Without this an empty trace would pass the checks below, which look for things that must
        // be absent.
        ASSERT_NE(trace.find("execve("), std::string::npos) << trace;
        // Descriptors of files opened by name; a write to one of them would be
        // a write to a file (the standard streams and pipes are not such).
        std::set<std::string> files;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            for (const char* bad : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "truncate(",
                                    "unlink", "rename", "mkdir(", "creat("}) {
                EXPECT_EQ(line.find(bad), std::string::npos) << line;
            }
            // The last " = " is taken because a path or data among the arguments may hold one as
            // well. What follows is the descriptor, or -1 and the error for a failed open, which
            // is not recorded.
            const std::size_t result = line.rfind(" = ");
            const std::string fd = result == std::string::npos ? "" : line.substr(result + 3);
            if (line.find("open") != std::string::npos && !fd.empty() && fd[0] != '-')
                files.insert(fd.substr(0, fd.find(' ')));
            for (const std::string& open : files) {
                // With -f and -o the process id and a space stand before the call, hence the
                // leading space. The comma after the number keeps 3 from matching 30.
                for (const char* call : {" write(", " pwrite64(", " writev(", " pwritev("}) {
                    EXPECT_EQ(line.find(call + open + ","), std::string::npos) << line;
                }
            }
            // A closed number may be given next to a pipe or socket, where a write is no write to
            // a file, so it is dropped from the set.
            if (line.find(" close(") != std::string::npos) {
                const std::size_t start = line.find(" close(") + 7;
                files.erase(line.substr(start, line.find(')', start) - start));
            }
        }
        // Only the run on the equal pair has three arguments. It must show the file opened for
        // reading, or the checks above could pass on a program that opened nothing.
        if (args.size() == 3) {
            EXPECT_NE(trace.find("\"" + a + "\", O_RDONLY"), std::string::npos) << trace;
        }
    }
}

} // namespace
