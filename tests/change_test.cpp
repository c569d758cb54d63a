// A file that changes while korvello reads it gets no verdict. The real
// binary compares a file with a pipe that the test feeds, so the test decides
// what happens to the file between korvello's open and its last read.

#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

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

class Change : public testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "needs root and setpriv to run korvello as another user";
        // Everything here must be open to the other user too.
        fs::permissions(dir.path(), fs::perms(0755));
        fs::copy_file(kKorvelloBinary, korvello);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    }

    // Starts `korvello /cmd /err file fifo`, as `user` when one is given, and
    // hands over the pipe's writing end once korvello has opened both.
    std::future<ProcessResult> Start(const std::string& user, int& pipeEnd)
    {
        std::vector<std::string> args{korvello, "/cmd", "/err", file, fifo};
        if (!user.empty())
            args.insert(args.begin(), {"--reuid=" + user, "--regid=" + user, "--clear-groups"});
        auto run = std::async(std::launch::async, [args] {
            return RunProgram("/usr/bin/setpriv", args, {{"DISPLAY", ""}});
        });
        pipeEnd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        return run;
    }

    TempDir dir;
    const std::string korvello = dir / "korvello";
    const std::string contents = Pattern(200 * 1024);
    const std::string file = dir.Write("file", contents);
    const std::string fifo = dir / "fifo";
};

TEST_F(Change, AWriteDuringTheComparisonIsReportedNotJudged)
{
    // Without a lease (the file is not the user's), nothing holds the writer
    // off: the file gets the pipe's bytes half-way, so every byte korvello
    // reads would match. Only the change itself can tell.
    int pipeEnd = -1;
    auto run = Start("65534", pipeEnd);
    ASSERT_GE(pipeEnd, 0);
    std::string changed = contents;
    changed.replace(150 * 1024, 4, "XXXX");
    ASSERT_TRUE(WriteAll(pipeEnd, std::string_view(changed).substr(0, 1024)));
    const int writer = open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(pwrite(writer, "XXXX", 4, 150 * 1024), 4);
    close(writer);
    ASSERT_TRUE(WriteAll(pipeEnd, std::string_view(changed).substr(1024)));
    close(pipeEnd);
    const ProcessResult result = run.get();
    EXPECT_EQ(result.status, 11);
    EXPECT_EQ(result.err, "korvello: A sharing violation occurred while accessing " + file + ".\n");
}

TEST_F(Change, AWriterThatOnlyAskedIsNoChange)
{
    // With a lease, a writer waits; one that gave up at once changed nothing.
    int pipeEnd = -1;
    auto run = Start("", pipeEnd);
    ASSERT_GE(pipeEnd, 0);
    ASSERT_TRUE(WriteAll(pipeEnd, std::string_view(contents).substr(0, 1024)));
    errno = 0;
    EXPECT_LT(open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ASSERT_TRUE(WriteAll(pipeEnd, std::string_view(contents).substr(1024)));
    close(pipeEnd);
    const ProcessResult result = run.get();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

} // namespace
