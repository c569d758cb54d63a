#include "platform/file.h"

#include <algorithm>

// The read-ahead both hosts share; the system's read is each host's own.

std::size_t CFile::FillReadAhead()
{
    if (!m_readAhead)
        m_readAhead = std::make_unique_for_overwrite<unsigned char[]>(kReadAheadSize);
    m_pos = m_end = 0;
    m_end = ReadChunk(m_readAhead.get(), m_chunk);
    m_chunk = std::min(m_chunk * 2, kReadAheadSize);
    return m_end;
}

std::size_t CFile::ReadSlow(unsigned char* buffer, std::size_t count)
{
    if (!IsOpen())
        throw NotOpenFailure();
    std::size_t done = 0;
    while (done < count) {
        if (m_pos == m_end && FillReadAhead() == 0)
            break;
        const std::size_t take = std::min(count - done, m_end - m_pos);
        std::memcpy(buffer + done, m_readAhead.get() + m_pos, take);
        m_pos += take;
        done += take;
    }
    return done;
}
