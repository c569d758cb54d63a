#pragma once

#include "platform/exception.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

class CCancelToken;

// What a path names, links followed: nothing that can be examined, a
// directory, or anything else (a file, a pipe, a device).
enum class PathKind
{
    Missing,
    Directory,
    Other
};
PathKind GetPathKind(const char* path);

// Why the system takes no file of this name at all (a part of it, or the
// whole, longer than the system allows), in a sentence for the user; empty
// for a name it would take.
std::string NameLimitExceeded(const char* path);

// A file opened for reading. Reads are served from a read-ahead buffer that is
// filled from the system in large chunks, so that small reads cost no system
// call each; where the host can, a regular file's bytes are shown through a
// view of the file in memory instead, and nothing is copied.
class CFile
{
public:
    enum OpenFlags : unsigned
    {
        modeRead = 0x0000,
        shareDenyWrite = 0x0020,
    };

    // The read-ahead starts small, so that a difference near the start costs
    // little, and doubles with each read up to its full size.
    static constexpr std::size_t kFirstReadSize = 16 * 1024;
    static constexpr std::size_t kReadAheadSize = 256 * 1024;

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens an existing file for reading; never creates one. With
    // shareDenyWrite, writers are held off while the file stays open (where
    // the host allows it), and a file that another process already holds open
    // for writing is refused with a sharing violation. On failure `error`, when
    // given, receives the cause, errno and the path exactly as passed.
    bool Open(const char* fileName, unsigned openFlags, CFileException* error);

    // Reads until `count` bytes have arrived or the end of the file is reached.
    // Returns the number of bytes read, 0 at the end. A read error throws a
    // CFileException that names the file's full path.
    std::size_t Read(void* buffer, std::size_t count)
    {
        auto* out = static_cast<unsigned char*>(buffer);
        std::size_t got = 0;
        const unsigned char* bytes = ReadView(out, count, got);
        if (bytes != out)
            std::memcpy(out, bytes, got);
        return got;
    }

    // Reads as Read does, but hands back where the bytes are: where the file
    // shows them in one piece (valid until the next read of this file), else
    // copied into `buffer`.
    const unsigned char* ReadView(unsigned char* buffer, std::size_t count, std::size_t& got)
    {
        if (m_end - m_pos >= count && count != 0) {
            const unsigned char* bytes = m_data + m_pos;
            m_pos += count;
            got = count;
            return bytes;
        }
        got = ReadSlow(buffer, count);
        return buffer;
    }

    // The bytes that stand ready, read from the file (or shown through a
    // view of it) but not yet handed out; Skip hands out `count` of them.
    std::size_t Buffered() const { return m_end - m_pos; }
    const unsigned char* BufferedData() const { return m_data + m_pos; }
    void Skip(std::size_t count) { m_pos += count; }

    // The file's size as it was at open, or -1 for a file that has none known
    // in advance: a pipe, a device, or a file of a system whose sizes say
    // nothing of what it holds (/proc, /sys).
    std::int64_t GetLength() const;

    // True when this file and `other` are one and the same: the same file
    // through any name, link or mount, the same pipe or device.
    bool IsSameFileAs(const CFile& other) const;

    // Called once the reads are over: true when the file's bytes may have
    // changed since it was opened. Its size is no longer what it was, a
    // write to it was seen, its modification time moved (by anything,
    // a setting of its times too), or a writer got in where a write leaves no
    // trace. Attributes alone (access time, mode, owner, links, a new name)
    // are no change. Only regular files can tell. It lets writers in, as
    // LetWritersIn does.
    bool ChangedSinceOpen();
    // Called once both files of a comparison are open and before either is
    // read, so that what it takes holds nothing that an open needs (a
    // descriptor, where they are few): starts looking for writes to the
    // file, for ChangedSinceOpen, and takes its state anew; and asks the
    // system for its first bytes, so that two devices start together.
    void BeginReads();
    // The reads are over: writers held off only for them go on now, where
    // the host can let them in before the file is closed (on Linux a writer
    // that waits for the lease; Windows keeps its sharing mode until then).
    void LetWritersIn();

    // Lets a token stop a read, even one that waits for data; such a read
    // throws CCancelledRead. Set before Open, it keeps the open itself from
    // waiting (for a pipe's writer, a device): the wait is the first read's;
    // where the host's open can wait all the same (a share that does not
    // answer), the token stops it, and Open throws as a read does.
    // Null: reads can't be stopped.
    void SetCancelToken(const CCancelToken* token) { m_cancel = token; }

    void Close();
    bool IsOpen() const { return m_handle != -1; }

    // The full path of the open file, as it was resolved when it was opened.
    const std::string& GetFilePath() const { return m_strFilePath; }

private:
    std::size_t ReadSlow(unsigned char* buffer, std::size_t count);
    // Makes the next chunk of the file stand ready; 0 at the end.
    std::size_t FillReadAhead();
    // The host's next chunk of the file: where its bytes stand (in the
    // read-ahead buffer, or in a view of the file), and how many there are in
    // `got`, 0 at the end. Chunks start at m_chunk bytes and grow. A read
    // error throws.
    const unsigned char* NextChunk(std::size_t& got);
    // The next chunk read into the read-ahead buffer, as NextChunk.
    const unsigned char* ReadNextChunk(std::size_t& got);
    // The host's read of up to `count` bytes of the open file: 0 at the end;
    // a read error throws.
    std::size_t ReadChunk(unsigned char* buffer, std::size_t count);
    // The read-ahead buffer, made on first use.
    unsigned char* ReadAheadBuffer();
    // The failure of a read on a file that is not open.
    CFileException NotOpenFailure() const;

    void WaitForData() const;
    // The host's part of Close: what it holds of the open file let go.
    void CloseHandles();

    // What the host says of an open file: whether it is a regular one (its
    // bytes stored), its identity, its size and its last modification time
    // (in the host's own ticks).
    struct FileState
    {
        bool regular = false;
        // Whether device and index say which file this is: the host gave
        // both, and neither is zero (a system with no identity to give gives
        // zero, to every file alike).
        bool identified = false;
        std::uint64_t device = 0;
        // The file's number on its device; where the host's is wider than 64
        // bits, its high half in indexHigh.
        std::uint64_t index = 0;
        std::uint64_t indexHigh = 0;
        std::int64_t size = 0;
        std::int64_t modified = 0;

        // Still a regular file, of the same size as `then`.
        bool SameSize(const FileState& then) const { return regular && size == then.size; }
    };
    static FileState StateOf(std::intptr_t handle);

    // The host's descriptor or handle of the open file, -1 when closed.
    std::intptr_t m_handle = -1;
    // A watch for writes to a regular file, -1 when there is none.
    std::intptr_t m_watch = -1;
    // What the file was at open.
    FileState m_openState;
    // What the host knows of the file's system, from its open: whether the
    // size is the length of the bytes (not so in /proc or /sys), and whether
    // a write through a mapping of the file leaves no trace in its times.
    bool m_sizeKnown = false;
    bool m_mappedWritesUnseen = false;
    // Whether the host reads the file through a handle of its own kind for
    // reads that wait, chosen at open, so that a stop reaches every wait.
    bool m_readsOverlapped = false;
    // The host's hold on writers while the file is read, where it has one
    // to let go before the file closes (a lease), -1 when it holds none.
    int m_hold = -1;
    std::string m_strFilePath;
    const CCancelToken* m_cancel = nullptr;
    std::unique_ptr<unsigned char[]> m_readAhead;
    // Where the bytes that stand ready begin: in the read-ahead buffer or in
    // the view.
    const unsigned char* m_data = nullptr;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::size_t m_chunk = kFirstReadSize;
    // Where the host shows a regular file's bytes through a view of the
    // file in memory rather than reading them: the guard that holds the
    // view's memory and turns a file cut short under it into a change (-1:
    // the bytes are read), and the file offset the view shows next.
    struct View
    {
        bool decided = false;
        int guard = -1;
        std::uint64_t next = 0;
    };
    View m_view;
};
