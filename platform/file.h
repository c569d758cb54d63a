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

// A file opened for reading, in either of two ways. Read and ReadView go on
// from where the last read ended, served from a read-ahead buffer that is
// filled from the system in large chunks, so that small reads cost no system
// call each: for any file, a pipe or a device too. ReadAt reads from where it
// is told, straight into the caller's buffer, from any number of threads at
// once: for a regular file.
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

    // Reads as Read does, but hands back where the bytes are: where they
    // stand ready in one piece in the read-ahead (valid until the next read of
    // this file), else copied into `buffer`.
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

    // The bytes that stand ready, read from the file but not yet handed out;
    // Skip hands out `count` of them. Ready is Buffered, except that when no
    // byte stands ready it first reads the next chunk: 0 at the end. A read
    // error throws.
    std::size_t Ready() { return m_pos < m_end ? m_end - m_pos : ReadyNext(); }
    std::size_t Buffered() const { return m_end - m_pos; }
    const unsigned char* BufferedData() const { return m_data + m_pos; }
    void Skip(std::size_t count) { m_pos += count; }

    // Reads up to `count` bytes from `offset` into `buffer`: all of them,
    // unless the file ends first; 0 at or past its end. It changes nothing of
    // the file object, so threads may read one file at once, each its own
    // part. A read error throws a CFileException that names the file's full
    // path. For a regular file: a pipe has no offsets.
    std::size_t ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t count) const;

    // Asks the system to bring `length` bytes from `offset` into memory
    // before they are read, and returns at once; where the host has no such
    // request, it does nothing.
    void ReadAhead(std::uint64_t offset, std::uint64_t length) const;

    // Where this file and `other` lie on one disk whose reads cost a seek
    // each time they move from one file to the other (a rotational one): how
    // far the system reads ahead of sequential reads there by itself, in
    // bytes. 0 where they don't, or the host can't tell.
    std::uint64_t SeekingDiskReadAhead(const CFile& other) const;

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
    // are no change, except where nothing held writers off or watched for
    // them: there the time of the file's last status change, which every
    // write moves and no program sets back, decides, and a change of its
    // attributes meanwhile counts too. Only regular files can tell. It lets
    // writers in, as LetWritersIn does.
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
    // Before the file is read once more, after LetWritersIn: whether it may
    // have changed since it was opened, by what can be seen now (its size,
    // its times, what its watch saw), as ChangedSinceOpen tells. Leaves
    // writers as they are.
    bool ChangedSoFar() const;
    // Holds writers off again, as the open did, for reads that follow
    // LetWritersIn; ChangedSinceOpen lets them in again. False where a writer
    // holds the file open meanwhile, as the open would have refused it.
    bool HoldWritersOffAgain();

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
    std::size_t ReadyNext();
    // Reads the next chunk of the file into the read-ahead buffer and makes
    // it stand ready: its size, 0 at the end. Chunks start at
    // kFirstReadSize bytes and grow. A read error throws.
    std::size_t FillReadAhead();
    // The host's read of up to `count` bytes of the open file from where the
    // last one ended: 0 at the end; a read error throws.
    std::size_t ReadChunk(unsigned char* buffer, std::size_t count);
    // The read-ahead buffer, made on first use.
    unsigned char* ReadAheadBuffer();
    // The host's answer to SeekingDiskReadAhead, asked once both are open.
    static std::uint64_t ReadAheadOfOneSeekingDisk(std::intptr_t handle1, std::intptr_t handle2);
    // The failure of a read on a file that is not open.
    CFileException NotOpenFailure() const;

    void WaitForData() const;
    // The host's part of Close: what it holds of the open file let go.
    void CloseHandles();

    // What the host says of an open file: whether it is a regular one (its
    // bytes stored), its identity, its size and its last modification and
    // status-change times (in the host's own ticks).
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
        // When its status (bytes, mode, owner, links) last changed, in the
        // same ticks; no program can set it back. 0 where the host does not
        // tell it.
        std::int64_t statusChanged = 0;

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
    // Whether the open held writers off by a lease.
    bool m_leaseTaken = false;
    std::string m_strFilePath;
    const CCancelToken* m_cancel = nullptr;
    std::unique_ptr<unsigned char[]> m_readAhead;
    // The bytes that stand ready in the read-ahead buffer: from m_pos to m_end.
    const unsigned char* m_data = nullptr;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::size_t m_chunk = kFirstReadSize;
};
