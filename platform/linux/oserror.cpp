#include "platform/exception.h"

#include <cerrno>

// Each number stands for a condition of its cause; any other, EOVERFLOW among
// them, is an unknown error.
int CFileException::OsErrorToCause(int osError)
{
    switch (osError) {
    case ENOENT: // the file does not exist
        return fileNotFound;
    case ENOTDIR:      // a name on the way is no directory
    case ENAMETOOLONG: // a name too long
    case ELOOP:        // links that never end in a file
    case EILSEQ:       // a name the file system holds malformed
    case EINVAL:
        return badPath;
    case EMFILE: // the process has too many files open,
    case ENFILE: // or the system has
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:       // a write-protected medium
    case ENOKEY:      // an encrypted folder whose key is not there
    case EKEYEXPIRED: // the network file system's credentials ran out
    case EBUSY:       // the device is busy
        return accessDenied;
    case EBADF:
    case ENXIO:  // a socket, or a device file with no device behind it
    case ENODEV: // (a terminal without one)
    case ESTALE: // a handle that the file's server no longer knows
        return invalidFile;
    case ENOTEMPTY: // the directory is not empty
        return removeCurrentDir;
    case ESPIPE:
        return badSeek;
    case ENOMEDIUM: // no medium in the drive: the device is not ready
    case EBADMSG:   // a checksum that does not match: a data error
    case EIO:
    case EREMOTEIO:
    case ETIMEDOUT: // the network's failures
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ECONNREFUSED:
    case ECONNRESET:
    case ECONNABORTED:
    case ECANCELED: // the operation was aborted
        return hardIO;
    case EAGAIN: // another process has it open for writing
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
