#pragma once

#include "compare/chunkbuffers.h"

#include <cstddef>
#include <functional>

// Runs `work` on the calling thread with its buffers `own`, and on up to
// `threads - 1` helpers, as many as the system starts, each with buffers of
// `chunkSize` bytes of its own (a helper without the memory for them leaves
// its share to the others). `work` is told whether it runs on the calling
// thread. Returns once every thread is done.
void WorkOnThreads(unsigned threads, std::size_t chunkSize, ChunkBuffers& own,
                   const std::function<void(ChunkBuffers& buffers, bool calling)>& work);
