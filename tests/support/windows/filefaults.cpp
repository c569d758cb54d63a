/*
 * Fakes failing, slow and misreported file calls on Windows by swapping entries of the Sys()
 * table. Each replacement follows g_faultPlan and either sets the last error and reports failure,
 * or hands the call to RealSysCalls(). One read entry serves both sequential and positioned reads
 * here, so a single replacement covers the two, told apart by the OVERLAPPED argument.
 */
#include "tests/support/filefaults.h"

#include "platform/windows/syscalls.h"
#include "platform/windows/widetext.h"

#include <algorithm>
#include <cstdint>

// Filled by position, so the order must follow the fields of HostErrors.
const HostErrors kHostErrors = {ERROR_FILE_NOT_FOUND,      ERROR_ACCESS_DENIED,
                                ERROR_TOO_MANY_OPEN_FILES, ERROR_IO_DEVICE,
                                ERROR_LOCK_VIOLATION,      ERROR_ARITHMETIC_OVERFLOW};

namespace {

HANDLE WINAPI FailingOpen(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE model)
{
    // The plan holds a narrow path while the call receives a wide one, so the plan's is converted
    // before the two are compared.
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
    // The value before the decrement decides: readsLeft at 1 lets one read through, and the next
    // sees 0 and fails. Reads with and without an offset share this count.
    if (g_faultPlan.readsLeft.fetch_sub(1) <= 0) {
        SetLastError(static_cast<DWORD>(g_faultPlan.readError));
        return FALSE;
    }
    return RealSysCalls().read(file, buffer, std::min<DWORD>(count, 4096), got, overlapped);
}

// Whether the open `file` is the one at `path`.
bool IsFile(HANDLE file, const std::string& path)
{
    if (path.empty())
        return false;
    // Opened with no access rights, which is enough to query the file, and with full sharing, so
    // that handles already open on it do not get in the way.
    const HANDLE named = CreateFileW(WideText(path).c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION open = {};
    BY_HANDLE_FILE_INFORMATION there = {};
    // Volume serial number and file index together identify a file, whatever path led to it. The
    // real call is used because UnderstatingInformation itself calls IsFile and would otherwise
    // recurse.
    const bool same = RealSysCalls().fileInformation(file, &open) &&
                      RealSysCalls().fileInformation(named, &there) &&
                      open.dwVolumeSerialNumber == there.dwVolumeSerialNumber &&
                      open.nFileIndexHigh == there.nFileIndexHigh &&
                      open.nFileIndexLow == there.nFileIndexLow;
    CloseHandle(named);
    return same;
}

// Reads at offsets as the plan has them: slow below an offset, failing at
// one.
BOOL WINAPI PlannedRead(HANDLE file, LPVOID buffer, DWORD count, LPDWORD got,
                        LPOVERLAPPED overlapped)
{
    // Without an OVERLAPPED there is no offset to hold against the plan, so such a read goes
    // through unchanged.
    if (overlapped != nullptr) {
        // The offset comes in two 32-bit halves, and the high one is widened before the shift so
        // its bits are kept: high 1 and low 4096 give 4294971392.
        const std::uint64_t from =
            (std::uint64_t{overlapped->OffsetHigh} << 32) | overlapped->Offset;
        if (from >= g_faultPlan.delayedFrom && from < g_faultPlan.delayedTo)
            Sleep(static_cast<DWORD>(g_faultPlan.delay));
        if (!g_faultPlan.readFailingPath.empty()) {
            // Capped before the range test, so that only the piece holding the chosen byte fails.
            // For failingOffset 4096, a read at 0 ends at byte 4095 and succeeds; the read at 4096
            // fails.
            count = std::min<DWORD>(count, 4096);
            if (g_faultPlan.failingOffset >= from && g_faultPlan.failingOffset < from + count &&
                IsFile(file, g_faultPlan.readFailingPath)) {
                // Set after IsFile, whose own system calls could change the last error.
                SetLastError(static_cast<DWORD>(g_faultPlan.readError));
                return FALSE;
            }
        }
    }
    return RealSysCalls().read(file, buffer, count, got, overlapped);
}

BOOL WINAPI UnderstatingInformation(HANDLE file, LPBY_HANDLE_FILE_INFORMATION info)
{
    if (!RealSysCalls().fileInformation(file, info))
        return FALSE;
    if (IsFile(file, g_faultPlan.understatedPath)) {
        // Joined into 64 bits so that the subtraction can borrow from the high half: high 1, low 0
        // less 1 becomes high 0, low 4294967295.
        const std::uint64_t size =
            ((std::uint64_t{info->nFileSizeHigh} << 32) | info->nFileSizeLow) - g_faultPlan.shortBy;
        info->nFileSizeHigh = static_cast<DWORD>(size >> 32);
        info->nFileSizeLow = static_cast<DWORD>(size);
    }
    return TRUE;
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

void PutFailingReadAtInPlace()
{
    Sys().read = PlannedRead;
}

void PutDelayedReadsInPlace()
{
    // The same function as for failing reads at offsets, so a test can ask for both and neither
    // request displaces the other.
    Sys().read = PlannedRead;
}

void PutUnderstatedSizeInPlace()
{
    Sys().fileInformation = UnderstatingInformation;
}
