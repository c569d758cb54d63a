// The host's error numbers as causes of file failures: every number the host
// translates, by the cause its condition stands for, and numbers it does not.

#include "platform/exception.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

// One row of a host's table: the number given to the translation, the text a failed case prints,
// and the cause expected back. OS_ERROR fills the first two members from a single argument, so
// number and name have to stay next to each other and in this order.
struct Translation
{
    // The Windows macros are long constants and the errno ones are int, so long takes both; the
    // test casts it back to int for the call.
    long number;
    // The macro as the table spells it, because # takes its argument unexpanded: OS_ERROR(ENOENT)
    // gives the text ENOENT, not 2.
    const char* name;
    int cause;
};

// A number with its name, for the message of a failed case.
#define OS_ERROR(number) number, #number

using E = CFileException;

#ifdef _WIN32
// Several numbers share a cause, and the grouping isn't always the obvious one: ERROR_READ_FAULT
// is expected as badSeek, while ERROR_WRITE_FAULT is hardIO. The causes directoryFull and
// endOfFile have rows in this table alone. The last two rows are numbers that must fall through to
// genericException, success among them.
const Translation kTranslations[] = {
    {OS_ERROR(ERROR_FILE_NOT_FOUND), E::fileNotFound},
    {OS_ERROR(ERROR_MEDIA_CHANGED), E::fileNotFound},
    {OS_ERROR(ERROR_WRONG_DISK), E::fileNotFound},
    {OS_ERROR(ERROR_PATH_NOT_FOUND), E::badPath},
    {OS_ERROR(ERROR_INVALID_DRIVE), E::badPath},
    {OS_ERROR(ERROR_BAD_NETPATH), E::badPath},
    {OS_ERROR(ERROR_BAD_NET_NAME), E::badPath},
    {OS_ERROR(ERROR_INVALID_NAME), E::badPath},
    {OS_ERROR(ERROR_BAD_PATHNAME), E::badPath},
    {OS_ERROR(ERROR_FILENAME_EXCED_RANGE), E::badPath},
    {OS_ERROR(ERROR_BUFFER_OVERFLOW), E::badPath},
    {OS_ERROR(ERROR_DIRECTORY), E::badPath},
    {OS_ERROR(ERROR_LABEL_TOO_LONG), E::badPath},
    {OS_ERROR(ERROR_TOO_MANY_OPEN_FILES), E::tooManyOpenFiles},
    {OS_ERROR(ERROR_SHARING_BUFFER_EXCEEDED), E::tooManyOpenFiles},
    {OS_ERROR(ERROR_ACCESS_DENIED), E::accessDenied},
    {OS_ERROR(ERROR_WRITE_PROTECT), E::accessDenied},
    {OS_ERROR(ERROR_NETWORK_ACCESS_DENIED), E::accessDenied},
    {OS_ERROR(ERROR_NETNAME_DELETED), E::accessDenied},
    {OS_ERROR(ERROR_BUSY), E::accessDenied},
    {OS_ERROR(ERROR_BUSY_DRIVE), E::accessDenied},
    {OS_ERROR(ERROR_INVALID_HANDLE), E::invalidFile},
    {OS_ERROR(ERROR_INVALID_TARGET_HANDLE), E::invalidFile},
    {OS_ERROR(ERROR_BAD_FORMAT), E::invalidFile},
    {OS_ERROR(ERROR_FILE_INVALID), E::invalidFile},
    {OS_ERROR(ERROR_CURRENT_DIRECTORY), E::removeCurrentDir},
    {OS_ERROR(ERROR_DIR_NOT_EMPTY), E::removeCurrentDir},
    {OS_ERROR(ERROR_NO_SPOOL_SPACE), E::directoryFull},
    {OS_ERROR(ERROR_SEEK), E::badSeek},
    {OS_ERROR(ERROR_NEGATIVE_SEEK), E::badSeek},
    {OS_ERROR(ERROR_SEEK_ON_DEVICE), E::badSeek},
    {OS_ERROR(ERROR_BAD_LENGTH), E::badSeek},
    {OS_ERROR(ERROR_SECTOR_NOT_FOUND), E::badSeek},
    {OS_ERROR(ERROR_READ_FAULT), E::badSeek},
    {OS_ERROR(ERROR_NOT_READY), E::hardIO},
    {OS_ERROR(ERROR_NO_MEDIA_IN_DRIVE), E::hardIO},
    {OS_ERROR(ERROR_DEVICE_NOT_CONNECTED), E::hardIO},
    {OS_ERROR(ERROR_CRC), E::hardIO},
    {OS_ERROR(ERROR_GEN_FAILURE), E::hardIO},
    {OS_ERROR(ERROR_WRITE_FAULT), E::hardIO},
    {OS_ERROR(ERROR_IO_DEVICE), E::hardIO},
    {OS_ERROR(ERROR_DEV_NOT_EXIST), E::hardIO},
    {OS_ERROR(ERROR_UNEXP_NET_ERR), E::hardIO},
    {OS_ERROR(ERROR_BAD_NET_RESP), E::hardIO},
    {OS_ERROR(ERROR_NET_WRITE_FAULT), E::hardIO},
    {OS_ERROR(ERROR_NETWORK_UNREACHABLE), E::hardIO},
    {OS_ERROR(ERROR_HOST_UNREACHABLE), E::hardIO},
    {OS_ERROR(ERROR_CONNECTION_ABORTED), E::hardIO},
    {OS_ERROR(ERROR_OPERATION_ABORTED), E::hardIO},
    {OS_ERROR(ERROR_SHARING_VIOLATION), E::sharingViolation},
    {OS_ERROR(ERROR_LOCK_VIOLATION), E::lockViolation},
    {OS_ERROR(ERROR_DRIVE_LOCKED), E::lockViolation},
    {OS_ERROR(ERROR_LOCK_FAILED), E::lockViolation},
    {OS_ERROR(ERROR_DISK_FULL), E::diskFull},
    {OS_ERROR(ERROR_HANDLE_DISK_FULL), E::diskFull},
    {OS_ERROR(ERROR_HANDLE_EOF), E::endOfFile},
    {OS_ERROR(ERROR_SUCCESS), E::genericException},
    {OS_ERROR(ERROR_ARITHMETIC_OVERFLOW), E::genericException},
};
#else
// Some names, such as ENOMEDIUM, EREMOTEIO and ENOKEY, are outside POSIX, so this branch compiles
// only where the system's errno header has them. EAGAIN is the same number as EWOULDBLOCK on
// Linux, so a call that would have to wait counts as a sharing violation, while EDEADLK and ENOLCK
// count as lock violations. EOVERFLOW also serves as the unknown number in the fault tests'
// kHostErrors; if it is ever given a cause of its own, that choice has to change too.
const Translation kTranslations[] = {
    {OS_ERROR(ENOENT), E::fileNotFound},
    {OS_ERROR(ENOTDIR), E::badPath},
    {OS_ERROR(ENAMETOOLONG), E::badPath},
    {OS_ERROR(ELOOP), E::badPath},
    {OS_ERROR(EILSEQ), E::badPath},
    {OS_ERROR(EINVAL), E::badPath},
    {OS_ERROR(EMFILE), E::tooManyOpenFiles},
    {OS_ERROR(ENFILE), E::tooManyOpenFiles},
    {OS_ERROR(EACCES), E::accessDenied},
    {OS_ERROR(EPERM), E::accessDenied},
    {OS_ERROR(EROFS), E::accessDenied},
    {OS_ERROR(ENOKEY), E::accessDenied},
    {OS_ERROR(EKEYEXPIRED), E::accessDenied},
    {OS_ERROR(EBUSY), E::accessDenied},
    {OS_ERROR(EBADF), E::invalidFile},
    {OS_ERROR(ENXIO), E::invalidFile},
    {OS_ERROR(ENODEV), E::invalidFile},
    {OS_ERROR(ESTALE), E::invalidFile},
    {OS_ERROR(ENOTEMPTY), E::removeCurrentDir},
    {OS_ERROR(ESPIPE), E::badSeek},
    {OS_ERROR(ENOMEDIUM), E::hardIO},
    {OS_ERROR(EBADMSG), E::hardIO},
    {OS_ERROR(EIO), E::hardIO},
    {OS_ERROR(EREMOTEIO), E::hardIO},
    {OS_ERROR(ETIMEDOUT), E::hardIO},
    {OS_ERROR(ENETDOWN), E::hardIO},
    {OS_ERROR(ENETUNREACH), E::hardIO},
    {OS_ERROR(ENETRESET), E::hardIO},
    {OS_ERROR(EHOSTDOWN), E::hardIO},
    {OS_ERROR(EHOSTUNREACH), E::hardIO},
    {OS_ERROR(ECONNREFUSED), E::hardIO},
    {OS_ERROR(ECONNRESET), E::hardIO},
    {OS_ERROR(ECONNABORTED), E::hardIO},
    {OS_ERROR(ECANCELED), E::hardIO},
    {OS_ERROR(EAGAIN), E::sharingViolation},
    {OS_ERROR(ETXTBSY), E::sharingViolation},
    {OS_ERROR(EDEADLK), E::lockViolation},
    {OS_ERROR(ENOLCK), E::lockViolation},
    {OS_ERROR(ENOSPC), E::diskFull},
    {OS_ERROR(EDQUOT), E::diskFull},
    {OS_ERROR(0), E::genericException},
    {OS_ERROR(EOVERFLOW), E::genericException},
};
#endif

// Only the table of the host being built is compiled, so one run checks one host. A number that is
// given a cause in the translation but no row here goes unchecked.
TEST(OsErrorToCause, EachNumberOfTheHostHasItsConditionsCause)
{
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row. The name is
    // needed in the message because the compared values are only causes: if ENOLCK came back as
    // hardIO, nothing else would tell which number was meant.
    for (const Translation& t : kTranslations)
        EXPECT_EQ(CFileException::OsErrorToCause(static_cast<int>(t.number)), t.cause) << t.name;
}

} // namespace
