/*
 * Serves sequential reads from a buffer filled in growing chunks, and does the work of CFile that
 * is the same on each host. ReadView and Ready come here when too few bytes stand ready; ReadSlow
 * and ReadyNext then refill through FillReadAhead, which calls the host's ReadChunk. Close returns
 * the buffer and its positions to their first state.
 */
#include "platform/file.h"

#include <algorithm>

// The read-ahead both hosts share; where the bytes come from is each host's own.

unsigned char* CFile::ReadAheadBuffer()
{
    if (!m_readAhead)
        m_readAhead = std::make_unique_for_overwrite<unsigned char[]>(kReadAheadSize);
    return m_readAhead.get();
}

std::size_t CFile::FillReadAhead()
{
    // Emptied first, so that no old bytes stand ready if ReadChunk throws.
    m_pos = m_end = 0;
    unsigned char* const buffer = ReadAheadBuffer();
    m_data = buffer;
    m_end = ReadChunk(buffer, m_chunk);
    // Chunks go 16, 32, 64, 128 and then 256 KB, the size of the buffer, which they must not
    // exceed.
    m_chunk = std::min(m_chunk * 2, kReadAheadSize);
    return m_end;
}

std::size_t CFile::ReadSlow(unsigned char* buffer, std::size_t count)
{
    if (!IsOpen())
        throw NotOpenFailure();
    std::size_t done = 0;
    while (done < count) {
        // A refill overwrites the buffer, so it waits until the ready bytes are used up: with 10
        // ready and 100 asked for, 10 are copied first, then up to 90 of the next chunk.
        if (m_pos == m_end && FillReadAhead() == 0)
            break;
        const std::size_t take = std::min(count - done, m_end - m_pos);
        std::memcpy(buffer + done, m_data + m_pos, take);
        m_pos += take;
        done += take;
    }
    return done;
}

bool CFile::IsSameFileAs(const CFile& other) const
{
    const FileState& mine = m_openState;
    const FileState& theirs = other.m_openState;
    if (!IsOpen() || !other.IsOpen() || !mine.identified || !theirs.identified)
        return false;
    // Two regular files of different sizes are two files, whatever the
    // system says of their identities.
    if (mine.regular && theirs.regular && mine.size != theirs.size)
        return false;
    return mine.device == theirs.device && mine.index == theirs.index &&
           mine.indexHigh == theirs.indexHigh;
}

std::size_t CFile::ReadyNext()
{
    if (!IsOpen())
        throw NotOpenFailure();
    return FillReadAhead();
}

std::uint64_t CFile::SeekingDiskReadAhead(const CFile& other) const
{
    if (!IsOpen() || !other.IsOpen() || !m_openState.regular || !other.m_openState.regular)
        return 0;
    return ReadAheadOfOneSeekingDisk(m_handle, other.m_handle);
}

std::int64_t CFile::GetLength() const
{
    return m_openState.regular && m_sizeKnown ? m_openState.size : -1;
}

void CFile::Close()
{
    // The destructor comes here for a file never opened or already closed too, so both calls must
    // accept handles of -1.
    LetWritersIn();
    CloseHandles();
    m_handle = -1;
    m_watch = -1;
    m_leaseTaken = false;
    m_openState = {};
    m_sizeKnown = false;
    m_mappedWritesUnseen = false;
    m_readsOverlapped = false;
    m_readAhead.reset();
    m_data = nullptr;
    m_pos = m_end = 0;
    m_chunk = kFirstReadSize;
}

CFile::~CFile()
{
    Close();
}
