#include "platform/file.h"

#include "platform/cancel.h"

#include <algorithm>

namespace {

std::string FullPath(const char* path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        // Longer than a fixed buffer holds: ask again with room enough.
        std::string longer(length != 0 ? length : 1, '\0');
        const DWORD again = GetFullPathNameA(path, length, longer.data(), nullptr);
        if (length == 0 || again == 0 || again >= length)
            return path;
        longer.resize(again);
        return longer;
    }
    return std::string(full, length);
}

CFileException FailureFromLastError(const std::string& fileName)
{
    const DWORD error = GetLastError();
    const int number = static_cast<int>(error);
    return CFileException(CFileException::OsErrorToCause(number), number, fileName);
}

} // namespace

CFile::FileState CFile::StateOf(void* handle)
{
    FileState state;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info))
        return state;
    state.disk = true;
    state.volume = info.dwVolumeSerialNumber;
    state.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    state.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    state.written = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                    info.ftLastWriteTime.dwLowDateTime;
    return state;
}

CFile::~CFile()
{
    Close();
}

bool CFile::IsOpen() const
{
    return m_handle != nullptr;
}

bool CFile::Open(const char* fileName, unsigned openFlags, CFileException* error)
{
    Close();
    // Others may read meanwhile; with shareDenyWrite nobody may write, and a
    // file someone already writes is refused with ERROR_SHARING_VIOLATION.
    const DWORD share =
        (openFlags & shareDenyWrite) != 0 ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE handle = CreateFileA(fileName, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error != nullptr)
            *error = FailureFromLastError(fileName);
        return false;
    }
    m_handle = handle;
    m_openState = StateOf(handle);
    m_strFilePath = FullPath(fileName);
    return true;
}

void CFile::Close()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
    m_openState = {};
    m_readAhead.reset();
    m_pos = m_end = 0;
    m_chunk = kFirstReadSize;
}

std::size_t CFile::ReadChunk(unsigned char* buffer, std::size_t count)
{
    WaitForData();
    DWORD got = 0;
    if (!ReadFile(m_handle, buffer, static_cast<DWORD>(count), &got, nullptr)) {
        const DWORD error = GetLastError();
        // The writing end of a pipe was closed: that is its end.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0;
        SetLastError(error);
        throw FailureFromLastError(m_strFilePath);
    }
    return got;
}

CFileException CFile::NotOpenFailure() const
{
    return CFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFilePath);
}

std::int64_t CFile::GetLength() const
{
    return m_openState.disk ? static_cast<std::int64_t>(m_openState.size) : -1;
}

bool CFile::ChangedSinceOpen() const
{
    if (m_handle == nullptr || !m_openState.disk)
        return false;
    return !(StateOf(m_handle) == m_openState);
}

void CFile::WaitForData() const
{
    if (m_cancel != nullptr && m_cancel->IsCancelled())
        throw CCancelledRead();
}
