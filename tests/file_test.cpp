// The file object's reads: full blocks until the end, whatever the source
// hands over at a time.

#include "platform/file.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Reads the whole file in blocks of `block`, checking that only the last
// block is short and that the end reads 0.
std::string ReadInBlocks(const std::string& path, std::size_t block)
{
    CFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, nullptr));
    std::string all, buffer(block, '\0');
    // Turns true at the first block shorter than asked for. A further non-empty block after that
    // fails the check, so a source that hands over 333 bytes at a time must still be gathered into
    // whole blocks.
    bool ended = false;
    for (;;) {
        const std::size_t got = file.Read(buffer.data(), block);
        if (got == 0)
            break;
        EXPECT_FALSE(ended) << "a short block before the end";
        ended = got < block;
        all.append(buffer, 0, got);
    }
    EXPECT_EQ(file.Read(buffer.data(), block), 0u);
    return all;
}

// Adding i / 251 keeps the bytes from repeating every 256: without it positions 0 and 256 would
// both hold 0, with it they hold 0 and 1. A chunk dropped, doubled or swapped therefore shows up
// as a difference.
std::string Pattern(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 7 + i / 251);
    return data;
}

TEST(CFileRead, FullBlocksAcrossEveryChunkEdge)
{
    TempDir dir;
    // The sizes put the end of the file in the awkward places: nothing at all, one byte, just
    // before and exactly on the first read's edge, just past a further 2048-byte block, and inside
    // a later read-ahead chunk.
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, CFile::kFirstReadSize - 1, CFile::kFirstReadSize,
          CFile::kFirstReadSize + 2048 + 1, 3 * CFile::kReadAheadSize + 777}) {
        const std::string data = Pattern(size);
        const std::string path = dir.Write("f", data);
        for (std::size_t block : {2048, 3000, 1})
            EXPECT_EQ(ReadInBlocks(path, block), data) << size << " by " << block;
    }
}

#ifndef _WIN32
TEST(CFileRead, PipeFedInSmallPiecesGivesFullBlocks)
{
    TempDir dir;
    const std::string data = Pattern(20000);
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The child leaves through _exit, so it runs neither the rest of the tests nor the destructor
    // of its copy of the TempDir. Its exit also closes the pipe, which is what gives the reader
    // its end.
    const pid_t writer = fork();
    if (writer == 0) {
        const int fd = open(fifo.c_str(), O_WRONLY);
        // 20000 bytes make 60 pieces of 333 and a last one of 20, so a block of 2048 needs at
        // least seven writes.
        for (std::size_t at = 0; at < data.size(); at += 333) {
            (void)!write(fd, data.data() + at, std::min<std::size_t>(333, data.size() - at));
            usleep(200);
        }
        _exit(0);
    }
    EXPECT_EQ(ReadInBlocks(fifo, 2048), data);
    waitpid(writer, nullptr, 0);
}
#endif

TEST(CFileOpen, NeverCreatesAFileAndNamesThePathAsGiven)
{
    TempDir dir;
    const std::string missing = dir / "missing";
    CFile file;
    CFileException failure;
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &failure));
    EXPECT_EQ(failure.m_cause, CFileException::fileNotFound);
#ifdef _WIN32
    EXPECT_EQ(failure.m_lOsError, ERROR_FILE_NOT_FOUND);
#else
    EXPECT_EQ(failure.m_lOsError, ENOENT);
#endif
    EXPECT_EQ(failure.m_strFileName, missing);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CFileOpen, APathThatCannotLeadToAFileIsABadPath)
{
    TempDir dir;
    const std::string file = dir.Write("file", "x");
    // On Linux the first path runs through a plain file (ENOTDIR) and the second has a name over
    // the usual 255-byte limit (ENAMETOOLONG). Both must come out as badPath, not as fileNotFound.
    for (const std::string& path : {file + "/inside", dir / std::string(300, 'n')}) {
        CFile opened;
        CFileException failure;
        EXPECT_FALSE(opened.Open(path.c_str(), CFile::modeRead, &failure));
        EXPECT_EQ(failure.m_cause, CFileException::badPath) << failure.m_lOsError;
        EXPECT_EQ(failure.m_strFileName, path);
    }
}

#ifndef _WIN32
TEST(CFileOpen, TheFullPathResolvesDotsByNameAlone)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "x/y");
    const std::string file = dir.Write("x/f", "bytes");
    // As the full path names of a file go, ".." takes off the name before
    // it, even a link's: the path is not looked up again.
    std::filesystem::create_directory_symlink(dir / "x/y", dir / "link");
    // In the second case the system follows the link to x/y and opens x/f, while the reported path
    // is f directly under the directory, where no file exists.
    struct
    {
        std::string opened;
        std::string full;
    } cases[] = {
        {dir / "x/./y/../f", dir / "x/f"},
        {dir / "link/../f", dir / "f"},
        {dir / "x//.//f", dir / "x/f"},
    };
    for (const auto& c : cases) {
        CFile opened;
        ASSERT_TRUE(opened.Open(c.opened.c_str(), CFile::modeRead, nullptr)) << c.opened;
        EXPECT_EQ(opened.GetFilePath(), c.full);
    }
}
#endif

} // namespace
