/*
 * Sorts Win32 error codes into the coarser causes of CFileException. Many codes share one cause,
 * so the caller keeps the original number beside it when the exact reason matters.
 */
#include "platform/exception.h"

#include <windows.h>

int CFileException::OsErrorToCause(int osError)
{
    // Callers pass GetLastError() as an int; the cast back restores the unsigned value that the
    // labels have.
    switch (static_cast<DWORD>(osError)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_MEDIA_CHANGED:
    case ERROR_WRONG_DISK:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    // CFile::Open also sets this code itself for a name beyond the system's limits.
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: // "The file name is too long."
    case ERROR_DIRECTORY:
    case ERROR_LABEL_TOO_LONG:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_NETNAME_DELETED:
    case ERROR_BUSY:
    case ERROR_BUSY_DRIVE:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_TARGET_HANDLE:
    case ERROR_BAD_FORMAT:
    case ERROR_FILE_INVALID: // its volume was changed under the open file
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY:
        return removeCurrentDir;
    case ERROR_NO_SPOOL_SPACE:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
    case ERROR_BAD_LENGTH:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
        return badSeek;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_RESP:
    case ERROR_NET_WRITE_FAULT:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_CONNECTION_ABORTED:
    // A call ended by CancelSynchronousIo fails with this code. CFile checks its token first, so a
    // cancelled read throws CCancelledRead and doesn't arrive here.
    case ERROR_OPERATION_ABORTED:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
    case ERROR_LOCK_FAILED:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    // CFile::ReadChunk takes this code as a normal end and returns 0 before any mapping.
    case ERROR_HANDLE_EOF:
        return endOfFile;
    // Unlisted codes land here, and so does 0, when no error was recorded.
    default:
        return genericException;
    }
}
