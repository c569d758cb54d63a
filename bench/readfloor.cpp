// The read floors: read two files to their end and compare nothing. No
// comparison that reads the same way can be faster.
//
//   readfloor --one-by-one FILE1 FILE2  one thread: FILE1 to its end, then
//                                       FILE2, in 256 KiB reads
//   readfloor --parallel FILE1 FILE2    the threads and chunks that korvello
//                                       would compare the pair in, each
//                                       thread reading the next chunk of
//                                       both files
//   readfloor --plan FILE1 FILE2        prints that plan: threads, chunk size

#include "compare/readplan.h"
#include "platform/file.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kOneByOneBlock = 256 * 1024;

int Open(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

unsigned char* PageAligned(std::size_t size)
{
    return static_cast<unsigned char*>(::operator new (size, std::align_val_t{4096}));
}

int OneByOne(const char* path1, const char* path2)
{
    unsigned char* const buffer = PageAligned(kOneByOneBlock);
    for (const char* path : {path1, path2}) {
        const int fd = Open(path);
        if (fd < 0)
            return 2;
        while (read(fd, buffer, kOneByOneBlock) > 0) {
        }
        close(fd);
    }
    return 0;
}

// The plan korvello makes for the pair, from its own code.
bool PlanFor(const char* path1, const char* path2, ReadPlan& plan, std::uint64_t& length)
{
    CFile first;
    CFile second;
    if (!first.Open(path1, CFile::modeRead, nullptr) ||
        !second.Open(path2, CFile::modeRead, nullptr) || first.GetLength() < 0 ||
        second.GetLength() < 0)
        return false;
    length = static_cast<std::uint64_t>(std::min(first.GetLength(), second.GetLength()));
    plan = CurrentReadPlanner()->PlanRest(length, first, second);
    return true;
}

int Parallel(const char* path1, const char* path2)
{
    ReadPlan plan;
    std::uint64_t length = 0;
    if (!PlanFor(path1, path2, plan, length))
        return 2;
    const int fd1 = Open(path1);
    const int fd2 = Open(path2);
    if (fd1 < 0 || fd2 < 0)
        return 2;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> askedTo{0};
    const auto work = [&] {
        unsigned char* const buffer = PageAligned(2 * plan.chunkSize);
        for (;;) {
            const std::uint64_t offset = next.fetch_add(plan.chunkSize);
            if (offset >= length)
                break;
            std::uint64_t asked = askedTo.load();
            while (plan.readAheadRun != 0 && offset + plan.readAheadRun > asked) {
                if (askedTo.compare_exchange_weak(asked, asked + plan.readAheadRun)) {
                    for (const int fd : {fd1, fd2})
                        posix_fadvise(fd, static_cast<off_t>(asked),
                                      static_cast<off_t>(plan.readAheadRun), POSIX_FADV_WILLNEED);
                    asked += plan.readAheadRun;
                }
            }
            const auto size = std::min<std::uint64_t>(plan.chunkSize, length - offset);
            if (pread(fd1, buffer, size, static_cast<off_t>(offset)) < 0 ||
                pread(fd2, buffer + plan.chunkSize, size, static_cast<off_t>(offset)) < 0)
                break;
        }
        ::operator delete (buffer, std::align_val_t{4096});
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < plan.threads; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return 0;
}

int ShowPlan(const char* path1, const char* path2)
{
    ReadPlan plan;
    std::uint64_t length = 0;
    if (!PlanFor(path1, path2, plan, length))
        return 2;
    std::printf("%u %zu %llu\n", plan.threads, plan.chunkSize,
                static_cast<unsigned long long>(plan.readAheadRun));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--one-by-one") == 0)
        return OneByOne(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--parallel") == 0)
        return Parallel(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--plan") == 0)
        return ShowPlan(argv[2], argv[3]);
    std::fputs("usage: readfloor --one-by-one|--parallel|--plan FILE1 FILE2\n", stderr);
    return 2;
}
