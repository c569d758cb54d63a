/*
 * Makes file opens and reads fail on demand: the Put functions swap entries of the table behind
 * Sys(), and the replacements consult g_faultPlan at each call, handing what is not to fail on to
 * RealSysCalls().
 */
#include "tests/support/filefaults.h"

#include "platform/windows/syscalls.h"
#include "platform/windows/widetext.h"

#include <algorithm>

const HostErrors kHostErrors = {ERROR_FILE_NOT_FOUND,      ERROR_ACCESS_DENIED,
                                ERROR_TOO_MANY_OPEN_FILES, ERROR_IO_DEVICE,
                                ERROR_LOCK_VIOLATION,      ERROR_ARITHMETIC_OVERFLOW};

namespace {

HANDLE WINAPI FailingOpen(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE model)
{
    if (WideText(g_faultPlan.failingPath) == path) {
        SetLastError(static_cast<DWORD>(g_faultPlan.openError));
        return INVALID_HANDLE_VALUE;
    }
    return RealSysCalls().open(path, access, share, security, disposition, flags, model);
}

BOOL WINAPI FailingRead(HANDLE file, LPVOID buffer, DWORD count, LPDWORD got,
                        LPOVERLAPPED overlapped)
{
    if (g_faultPlan.throwFromReads)
        throw 42;
    // The count is tested before it drops: with readsLeft at 2, two reads go through and the third
    // fails.
    if (g_faultPlan.readsLeft-- <= 0) {
        SetLastError(static_cast<DWORD>(g_faultPlan.readError));
        return FALSE;
    }
    // A request for more than 4096 bytes is cut down, so a big read takes several calls and
    // readsLeft can run out midway.
    return RealSysCalls().read(file, buffer, std::min<DWORD>(count, 4096), got, overlapped);
}

} // namespace

void PutFailingOpenInPlace()
{
    Sys().open = FailingOpen;
}

void PutFailingReadInPlace()
{
    Sys().read = FailingRead;
}

void PutViewRefusalInPlace()
{
    // Files are read here, never shown: there is nothing to refuse.
}
