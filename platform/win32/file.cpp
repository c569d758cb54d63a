/*
 * Reads files through the replaceable Sys() table and turns Win32 failures into CFileException
 * values. Open drops any earlier file, then stores the handle, a FileState snapshot and the full
 * path. ReadChunk reads from that handle, and ChangedSinceOpen holds a fresh StateOf against the
 * snapshot. A handle of -1 stands for no open file, and Close returns the object to that state.
 */
#include "platform/file.h"

#include "platform/cancel.h"
#include "platform/win32/syscalls.h"
#include "platform/win32/widetext.h"

#include <windows.h>

#include <algorithm>

namespace {

std::string FullPath(const char* path)
{
    const std::wstring name = WideText(path);
    // Asked with no buffer, the call returns the size needed with the terminator; the second call
    // returns the length without it. For C:\a.txt that is 9, then 8.
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
    // A result of length or more means the path outgrew the buffer between the two calls; the name
    // is then used as given.
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return NarrowText(full);
}

CFileException FailureFromLastError(const std::string& fileName)
{
    const DWORD error = GetLastError();
    const int number = static_cast<int>(error);
    return CFileException(CFileException::OsErrorToCause(number), number, fileName);
}

HANDLE Handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

PathKind GetPathKind(const char* path)
{
    const std::wstring name = SystemFileName(path);
    // A name that no call can take is left to the open, whose failure says why.
    if (NameBeyondTheSystem(name))
        return PathKind::Other;
    const DWORD attributes = Sys().attributes(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Directory : PathKind::Other;
}

// A pipe, a device or a failed query leaves the state not regular, which GetLength and
// ChangedSinceOpen rely on.
CFile::FileState CFile::StateOf(std::intptr_t handle)
{
    FileState state;
    BY_HANDLE_FILE_INFORMATION info;
    if (Sys().fileType(Handle(handle)) != FILE_TYPE_DISK ||
        !Sys().fileInformation(Handle(handle), &info))
        return state;
    state.regular = true;
    state.device = info.dwVolumeSerialNumber;
    // The high half is widened before the shift, as a 32-bit value can't be shifted by 32. High 1
    // and low 2 give 4294967298.
    state.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    state.size =
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    state.modified =
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime);
    return state;
}

CFile::~CFile()
{
    Close();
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
    // The error is set by hand so that the failure branch below reports this refusal like one from
    // the system.
    if (NameBeyondTheSystem(name))
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
    else
        handle = Sys().open(name.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error != nullptr)
            *error = FailureFromLastError(fileName);
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    m_openState = StateOf(m_handle);
    m_strFilePath = FullPath(fileName);
    return true;
}

void CFile::Close()
{
    if (m_handle != -1)
        Sys().close(Handle(m_handle));
    m_handle = -1;
    m_openState = {};
    m_readAhead.reset();
    m_pos = m_end = 0;
    m_chunk = kFirstReadSize;
}

std::size_t CFile::ReadChunk(unsigned char* buffer, std::size_t count)
{
    // The only point where a cancel is noticed: a read already under way is not interrupted here.
    WaitForData();
    DWORD got = 0;
    if (!Sys().read(Handle(m_handle), buffer, static_cast<DWORD>(count), &got, nullptr)) {
        const DWORD error = GetLastError();
        // The writing end of a pipe was closed: that is its end.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0;
        // FailureFromLastError reads the thread's last error, so the saved code is put back for
        // it.
        SetLastError(error);
        throw FailureFromLastError(m_strFilePath);
    }
    return got;
}

CFileException CFile::NotOpenFailure() const
{
    return CFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFilePath);
}

// The size is the one taken at open and doesn't follow later growth; -1 means it is unknown.
std::int64_t CFile::GetLength() const
{
    return m_openState.regular ? m_openState.size : -1;
}

bool CFile::ChangedSinceOpen() const
{
    if (m_handle == -1 || !m_openState.regular)
        return false;
    const FileState now = StateOf(m_handle);
    // A handle that no longer answers as a disk file counts as changed.
    return !now.regular || now.device != m_openState.device || now.index != m_openState.index ||
           now.size != m_openState.size || now.modified != m_openState.modified;
}

// Returns at once or throws CCancelledRead; it doesn't wait for anything.
void CFile::WaitForData() const
{
    if (m_cancel != nullptr && m_cancel->IsCancelled())
        throw CCancelledRead();
}
