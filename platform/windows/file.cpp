#include "platform/file.h"

#include "platform/cancel.h"
#include "platform/translation.h"
#include "platform/windows/stoppablecall.h"
#include "platform/windows/syscalls.h"
#include "platform/windows/widetext.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

std::string FullPath(const char* path)
{
    const std::wstring full = FullPathName(WideText(path));
    return full.empty() ? std::string(path) : NarrowText(full);
}

CFileException FailureFromLastError(const std::string& fileName)
{
    const DWORD error = GetLastError();
    const int number = static_cast<int>(error);
    return CFileException(CFileException::OsErrorToCause(number), number, fileName);
}

// The most one read asks for: a DWORD counts the bytes.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

HANDLE Handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Whether a name whose attributes can't be read names a pipe that is there:
// the system tells of no attributes of a pipe, but it can be read from.
bool IsPipeThere(const std::wstring& name)
{
    if (name.compare(0, 2, L"\\\\") != 0)
        return false;
    return WaitNamedPipeW(name.c_str(), 1) || GetLastError() == ERROR_SEM_TIMEOUT;
}

// Whether the sizes of the files on a handle's volume are the lengths of
// their bytes: so on the file systems that Windows keeps, named as it names
// them, and only with a volume serial. Another system that stands in for
// Windows may call a file system it does not know "NTFS", or fail to name it
// at all, and there give sizes that mean nothing: Wine gives /proc's files
// 0 bytes and /sys's 4096, on volumes of serial 0.
bool SizesAreLengths(HANDLE handle)
{
    wchar_t system[MAX_PATH + 1] = L"";
    DWORD serial = 0;
    if (!Sys().volumeInformation(handle, nullptr, 0, &serial, nullptr, nullptr, system,
                                 MAX_PATH + 1) ||
        serial == 0)
        return false;
    for (const wchar_t* known : {L"NTFS", L"ReFS", L"FAT", L"FAT32", L"exFAT"}) {
        if (_wcsicmp(system, known) == 0)
            return true;
    }
    return false;
}

// Whether a handle is a console's or a serial port's: its reads wait for
// someone to type or to send, without end, and what they bring is no file's.
bool IsTerminal(HANDLE handle)
{
    DWORD mode = 0;
    DCB state = {};
    state.DCBlength = sizeof state;
    return Sys().consoleMode(handle, &mode) || Sys().commState(handle, &state);
}

bool IsNamedPipe(HANDLE handle)
{
    return GetNamedPipeInfo(handle, nullptr, nullptr, nullptr, nullptr) != FALSE;
}

// A read through a handle opened for overlapped reads, waited for to its
// end; a stop cancels it, and it fails with ERROR_OPERATION_ABORTED.
BOOL ReadOverlapped(HANDLE file, unsigned char* buffer, DWORD count, DWORD& got)
{
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (overlapped.hEvent == nullptr)
        return FALSE;
    BOOL read = Sys().read(file, buffer, count, nullptr, &overlapped);
    if (read || GetLastError() == ERROR_IO_PENDING)
        read = GetOverlappedResult(file, &overlapped, &got, TRUE);
    const DWORD error = GetLastError();
    CloseHandle(overlapped.hEvent);
    SetLastError(error);
    return read;
}

} // namespace

PathKind GetPathKind(const char* path)
{
    const std::wstring name = SystemFileName(path);
    // A name that no call can take names nothing (NameLimitExceeded says why).
    if (NameBeyondTheSystem(name) != NameLimit::None)
        return PathKind::Missing;
    const DWORD attributes = Sys().attributes(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return IsPipeThere(name) ? PathKind::Other : PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Directory : PathKind::Other;
}

std::string NameLimitExceeded(const char* path)
{
    switch (NameBeyondTheSystem(SystemFileName(path))) {
    case NameLimit::Part:
        return Tr("A file or folder name in this path is longer than the 255 characters that "
                  "Windows allows.");
    case NameLimit::Whole:
        return Tr("This path is longer than the 32,767 characters that Windows allows.");
    case NameLimit::None:
        break;
    }
    return {};
}

CFile::FileState CFile::StateOf(std::intptr_t handle)
{
    FileState state;
    BY_HANDLE_FILE_INFORMATION info;
    if (Sys().fileType(Handle(handle)) != FILE_TYPE_DISK ||
        !Sys().fileInformation(Handle(handle), &info))
        return state;
    state.regular = true;
    // The 128-bit file id with its volume's 64-bit serial where the system
    // gives them (ReFS's ids don't fit in the 64-bit index), else the index
    // and the serial. A serial or an index of zero is no identity: Wine gives
    // serial 0 to the files of tmpfs, xfs, /proc and /sys, and each such
    // volume numbers its files from the start; so do some network and
    // removable file systems.
    FILE_ID_INFO id;
    if (Sys().fileInformationEx(Handle(handle), FileIdInfo, &id, sizeof id)) {
        state.device = id.VolumeSerialNumber;
        std::memcpy(&state.index, id.FileId.Identifier, sizeof state.index);
        std::memcpy(&state.indexHigh, id.FileId.Identifier + sizeof state.index,
                    sizeof state.indexHigh);
    } else {
        state.device = info.dwVolumeSerialNumber;
        state.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    }
    state.identified = state.device != 0 && (state.index != 0 || state.indexHigh != 0);
    state.size =
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    state.modified =
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime);
    return state;
}

bool CFile::Open(const char* fileName, unsigned openFlags, CFileException* error)
{
    Close();
    // Others may read meanwhile; with shareDenyWrite nobody may write, and a
    // file someone already writes is refused with ERROR_SHARING_VIOLATION.
    const DWORD share =
        (openFlags & shareDenyWrite) != 0 ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const std::wstring name = SystemFileName(fileName);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (NameBeyondTheSystem(name) != NameLimit::None) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
    } else {
        // An open can wait (a share that does not answer): the token stops
        // it like a read, and it then throws as a stopped read does.
        WaitForData();
        const CStoppableCall call(m_cancel);
        if (!call.Stopped())
            handle = Sys().open(name.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    }
    const bool disk = handle != INVALID_HANDLE_VALUE && Sys().fileType(handle) == FILE_TYPE_DISK;
    // A console or a serial port is refused as the system refuses CON to a
    // program without a console, whatever name led to it (COM1, AUX, CONIN$).
    if (handle != INVALID_HANDLE_VALUE && !disk && IsTerminal(handle)) {
        Sys().close(handle);
        handle = INVALID_HANDLE_VALUE;
        SetLastError(ERROR_INVALID_HANDLE);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        WaitForData();
        if (error != nullptr)
            *error = FailureFromLastError(fileName);
        return false;
    }
    // A device's or a pipe's read waits for data. The system's pipes end such
    // a wait when CancelSynchronousIo asks; Wine's view of a Unix FIFO or
    // character device does not: Wine waits for its descriptor in the
    // process itself, unknown to its server, where only a cancel of
    // overlapped I/O reaches. Such a file is read through a handle of its
    // own opened for overlapped reads (the first is let go only once the
    // second holds the file, so that a writer never finds it without a
    // reader); where none can be had, reads stay as they are.
    if (!disk && !IsNamedPipe(handle)) {
        const HANDLE overlapped = Sys().reopen(handle, GENERIC_READ, share,
                                               FILE_FLAG_OVERLAPPED | FILE_FLAG_SEQUENTIAL_SCAN);
        if (overlapped != INVALID_HANDLE_VALUE) {
            Sys().close(handle);
            handle = overlapped;
            m_readsOverlapped = true;
        }
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    m_openState = StateOf(m_handle);
    // A disk file's size is the length of its bytes where its file system
    // is one that Windows keeps.
    m_sizeKnown = m_openState.regular && SizesAreLengths(handle);
    m_strFilePath = FullPath(fileName);
    return true;
}

void CFile::CloseHandles()
{
    if (m_handle != -1)
        Sys().close(Handle(m_handle));
}

std::size_t CFile::ReadChunk(unsigned char* buffer, std::size_t count)
{
    WaitForData();
    DWORD got = 0;
    BOOL read = FALSE;
    {
        // A disk file's read ends by itself; a pipe's or a device's waits
        // for data, where the token can stop it.
        const HANDLE file = Handle(m_handle);
        const CStoppableCall call(m_openState.regular ? nullptr : m_cancel,
                                  m_readsOverlapped ? file : nullptr);
        if (call.Stopped())
            read = FALSE;
        else if (m_readsOverlapped)
            read = ReadOverlapped(file, buffer, static_cast<DWORD>(count), got);
        else
            read = Sys().read(file, buffer, static_cast<DWORD>(count), &got, nullptr);
    }
    if (!read) {
        const DWORD error = GetLastError();
        WaitForData();
        // The writing end of a pipe was closed: that is its end.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0;
        // A message longer than the buffer: the rest comes with the next read.
        if (error == ERROR_MORE_DATA)
            return got;
        SetLastError(error);
        throw FailureFromLastError(m_strFilePath);
    }
    return got;
}

std::size_t CFile::ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        // A read that says where it starts leaves the handle's own position
        // to nobody: threads may read at once.
        const std::uint64_t at = offset + done;
        OVERLAPPED where = {};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count - done, kLargestRead));
        DWORD got = 0;
        if (!Sys().read(Handle(m_handle), buffer + done, ask, &got, &where)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            throw FailureFromLastError(m_strFilePath);
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// Windows reads ahead of a handle opened for sequential reads by itself.
void CFile::ReadAhead(std::uint64_t, std::uint64_t) const {}

std::uint64_t CFile::ReadAheadOfOneSeekingDisk(std::intptr_t, std::intptr_t)
{
    return 0;
}

bool CFile::ChangedSoFar() const
{
    if (m_handle == -1 || !m_openState.regular)
        return false;
    const FileState now = StateOf(m_handle);
    return !now.SameSize(m_openState) || now.modified != m_openState.modified;
}

// The sharing mode holds writers off until the file closes.
bool CFile::HoldWritersOffAgain()
{
    return true;
}

CFileException CFile::NotOpenFailure() const
{
    return CFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFilePath);
}

// Writers are kept out by the sharing mode, and the state taken at open
// serves; the handle asked for sequential reads when it was opened.
void CFile::BeginReads() {}

// The sharing mode is the handle's own: writers stay out until it closes.
void CFile::LetWritersIn() {}

bool CFile::ChangedSinceOpen()
{
    return ChangedSoFar();
}

void CFile::WaitForData() const
{
    if (m_cancel != nullptr && m_cancel->IsCancelled())
        throw CCancelledRead();
}
