#include "compare/chunkthreads.h"

#include <new>
#include <system_error>
#include <thread>
#include <vector>

void WorkOnThreads(unsigned threads, std::size_t chunkSize, ChunkBuffers& own,
                   const std::function<void(ChunkBuffers& buffers, bool calling)>& work)
{
    std::vector<std::thread> helpers;
    helpers.reserve(threads > 0 ? threads - 1 : 0);
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([&] {
                try {
                    ChunkBuffers buffers(chunkSize);
                    work(buffers, false);
                } catch (const std::bad_alloc&) {
                    // No memory for its buffers: the other threads do its share.
                }
            });
        } catch (const std::system_error&) {
            // No more threads to be had: those there are do the work.
            break;
        }
    }
    work(own, true);
    for (std::thread& helper : helpers)
        helper.join();
}
