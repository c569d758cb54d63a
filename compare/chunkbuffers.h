#pragma once

#include <cstddef>
#include <new>

// A thread's two read buffers, one for each file. They start on a page: a
// copy from the system into a buffer that does not can take several times as
// long.
class ChunkBuffers
{
public:
    explicit ChunkBuffers(std::size_t size) { Hold(size); }
    ~ChunkBuffers() { Free(); }
    ChunkBuffers(const ChunkBuffers&) = delete;
    ChunkBuffers& operator=(const ChunkBuffers&) = delete;

    // Makes room for `size` bytes of each file.
    void Hold(std::size_t size)
    {
        if (size <= m_size)
            return;
        Free();
        m_bytes =
            static_cast<unsigned char*>(::operator new (2 * size, std::align_val_t{kAlignment}));
        m_size = size;
    }

    std::size_t Size() const { return m_size; }
    unsigned char* First() const { return m_bytes; }
    unsigned char* Second() const { return m_bytes + m_size; }

private:
    void Free()
    {
        if (m_bytes != nullptr)
            ::operator delete (m_bytes, std::align_val_t{kAlignment});
        m_bytes = nullptr;
        m_size = 0;
    }

    static constexpr std::size_t kAlignment = 4096;
    std::size_t m_size = 0;
    unsigned char* m_bytes = nullptr;
};
