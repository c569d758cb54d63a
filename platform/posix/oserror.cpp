/*
 * Sorts errno values into the causes a CFileException can carry; several values may share one
 * cause, and a value not listed becomes genericException.
 */
#include "platform/exception.h"

#include <cerrno>

int CFileException::OsErrorToCause(int osError)
{
    switch (osError) {
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
        return accessDenied;
    case EBADF:
    case ENXIO:  // a socket, or a device file with no device behind it
    case ENODEV: // (a terminal without one)
        return invalidFile;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    // EAGAIN is the failure CFile::Open reports when a writer already holds the file open.
    case EAGAIN:
    case ETXTBSY:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    default:
        return genericException;
    }
}
