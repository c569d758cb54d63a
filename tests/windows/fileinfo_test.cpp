// What Windows says of an open file, and what the comparison makes of it:
// whether two names lead to one file, whether a size is the length of the
// bytes, and which devices are no file at all. Where no host can be made to
// say it on demand (two files given one identity, a volume's file system),
// the system's answers are made up through the table of system calls.

#include "compare/filecomparison.h"
#include "platform/file.h"
#include "platform/windows/syscalls.h"
#include "tests/support/fakesys.h"
#include "tests/support/filefaults.h"
#include "tests/support/tempdir.h"
#include "ui/verdictbox.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

int Compare(const std::string& a, const std::string& b)
{
    return CompareFiles(a.c_str(), b.c_str(), false, false);
}

ComparisonVerdict VerdictOf(const std::string& a, const std::string& b, bool withDetails = true)
{
    const CFileComparison comparison(a.c_str(), b.c_str(), withDetails);
    return comparison.Verdict();
}

// --- identity ---

// A file's identity as the system gives it: the serial and index of
// GetFileInformationByHandle, and, where the system has FileIdInfo, its
// volume's 64-bit serial and the 128-bit id.
struct Identity
{
    DWORD serial = 0;
    ULONGLONG index = 0;
    bool idInfo = false;
    ULONGLONG volume = 0;
    ULONGLONG idLow = 0;
    ULONGLONG idHigh = 0;
};

// What the made-up calls give the file whose name ends in "a", and every other.
Identity g_identityOfA;
Identity g_identityOfOthers;

const Identity& IdentityOf(HANDLE file)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleW(file, path, MAX_PATH, 0);
    return length > 0 && length < MAX_PATH && path[length - 1] == L'a' ? g_identityOfA
                                                                       : g_identityOfOthers;
}

BOOL WINAPI InformationWithIdentity(HANDLE file, LPBY_HANDLE_FILE_INFORMATION info)
{
    if (!RealSysCalls().fileInformation(file, info))
        return FALSE;
    const Identity& identity = IdentityOf(file);
    info->dwVolumeSerialNumber = identity.serial;
    info->nFileIndexHigh = static_cast<DWORD>(identity.index >> 32);
    info->nFileIndexLow = static_cast<DWORD>(identity.index);
    return TRUE;
}

BOOL WINAPI IdInfoWithIdentity(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID out, DWORD size)
{
    if (kind != FileIdInfo)
        return RealSysCalls().fileInformationEx(file, kind, out, size);
    const Identity& identity = IdentityOf(file);
    if (!identity.idInfo) {
        // As a system from before FileIdInfo answers.
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* info = static_cast<FILE_ID_INFO*>(out);
    info->VolumeSerialNumber = identity.volume;
    std::memcpy(info->FileId.Identifier, &identity.idLow, sizeof identity.idLow);
    std::memcpy(info->FileId.Identifier + sizeof identity.idLow, &identity.idHigh,
                sizeof identity.idHigh);
    return TRUE;
}

// Two different files that the system gives one identity are compared
// byte for byte. Only an identity in full proves one file: a serial and an
// index that are not zero, the 128-bit id with its volume's 64-bit serial
// where the system has them, and files of one size.
TEST(Identity, OnlyAnIdentityInFullMakesTwoFilesOne)
{
    TempDir dir;
    const std::string a = dir.Write("a", "AAAA\n");
    const std::string b = dir.Write("b", "BBBB\n");
    const std::string longer = dir.Write("longer", "BBBBBBBBBBBBBBBB\n");
    const Identity whole = {7, 5, true, 7, 5, 9};
    struct
    {
        const char* what;
        Identity ofA, ofOthers;
        bool oneFile;
    } cases[] = {
        // Wine on tmpfs: serial 0, the index from the inode, 2 on each.
        {"serial 0 on both", {0, 2, true, 0, 2, 0}, {0, 2, true, 0, 2, 0}, false},
        {"serial 0, without FileIdInfo", {0, 2}, {0, 2}, false},
        {"index 0 on both", {7, 0, true, 7, 0, 0}, {7, 0, true, 7, 0, 0}, false},
        {"index 0, without FileIdInfo", {7, 0}, {7, 0}, false},
        {"128-bit ids that part in their high half",
         {7, 5, true, 7, 5, 1},
         {7, 5, true, 7, 5, 2},
         false},
        {"64-bit volume serials that part above 32 bits",
         {7, 5, true, 0x100000007, 5, 0},
         {7, 5, true, 0x200000007, 5, 0},
         false},
        // The system's word, where it gives an identity in full: the bytes
        // are not even looked at.
        {"one identity in full", whole, whole, true},
        {"one identity in full, without FileIdInfo", {7, 5}, {7, 5}, true},
    };
    for (const auto& c : cases) {
        const ScopedSysCalls scope;
        Sys().fileInformation = InformationWithIdentity;
        Sys().fileInformationEx = IdInfoWithIdentity;
        g_identityOfA = c.ofA;
        g_identityOfOthers = c.ofOthers;
        const int expected = c.oneFile ? kFilesIdentical : 1000;
        EXPECT_EQ(Compare(a, b), expected) << c.what;
        EXPECT_EQ(VerdictOf(a, b).code, expected) << c.what;
    }
    // Files of two sizes are two files, whatever their identities say.
    const ScopedSysCalls scope;
    Sys().fileInformation = InformationWithIdentity;
    Sys().fileInformationEx = IdInfoWithIdentity;
    g_identityOfA = g_identityOfOthers = whole;
    EXPECT_EQ(Compare(a, longer), 1000);
    EXPECT_EQ(Compare(longer, a), 1000);
    EXPECT_EQ(VerdictOf(a, longer).code, 1000);
}

// --- sizes ---

// A file system's name, for a message (the names are ASCII).
std::string Utf8Of(const wchar_t* text)
{
    return std::string(text, text + std::wcslen(text));
}

// The volume as the made-up call names it; no name at all where `named` is
// false (Wine 8 names none on tmpfs, /proc and /sys).
struct Volume
{
    const wchar_t* system;
    DWORD serial;
    bool named = true;
};
Volume g_volume;

BOOL WINAPI NamedVolume(HANDLE, LPWSTR, DWORD, LPDWORD serial, LPDWORD, LPDWORD, LPWSTR system,
                        DWORD systemSize)
{
    if (!g_volume.named) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    if (serial != nullptr)
        *serial = g_volume.serial;
    if (system != nullptr && systemSize > 0) {
        std::wcsncpy(system, g_volume.system, systemSize - 1);
        system[systemSize - 1] = L'\0';
    }
    return TRUE;
}

// A file's size is the length of its bytes only on a file system that
// Windows keeps, with a volume serial; elsewhere it is unknown, as a pipe's:
// such files are read to their ends, with or without the details.
TEST(Sizes, CountOnlyOnTheFileSystemsOfWindows)
{
    TempDir dir;
    const std::string a = dir.Write("a", "12345");
    const std::string b = dir.Write("b", "1234567");
    struct
    {
        Volume volume;
        bool known;
    } cases[] = {
        {{L"NTFS", 0x5A000000}, true},
        {{L"ReFS", 1}, true},
        {{L"FAT", 1}, true},
        {{L"FAT32", 1}, true},
        {{L"exFAT", 1}, true},
        // Wine calls a file system it does not know "NTFS", without a serial.
        {{L"NTFS", 0}, false},
        {{L"FAT32", 0}, false},
        {{L"NFS", 1}, false},
        {{L"9P", 1}, false},
        {{L"", 1}, false},
        {{L"NTFS", 1, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << Utf8Of(c.volume.system) << "\", serial "
                                        << c.volume.serial << (c.volume.named ? "" : ", unnamed"));
        FileFaults faults;
        // Any read fails: a comparison that reads says so.
        faults.FailReadsAfter(0, kHostErrors.hardIO);
        Sys().volumeInformation = NamedVolume;
        g_volume = c.volume;
        CFile file;
        ASSERT_TRUE(file.Open(a.c_str(), CFile::modeRead | CFile::shareDenyWrite, nullptr));
        EXPECT_EQ(file.GetLength(), c.known ? 5 : -1);
        file.Close();
        EXPECT_EQ(Compare(a, b), c.known ? 1000 : 1);
    }
}

// Wine's /proc: Z:\proc\version says 0 bytes of a file that holds its bytes,
// on a volume of serial 0, and a copy of it is identical to it, with or
// without the details, as the window and /cmd ask.
TEST(Sizes, AFileOfWinesProcIsReadWhole)
{
    const std::string version = "Z:\\proc\\version";
    if (GetFileAttributesA(version.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "not under Wine";
    TempDir dir;
    const std::string copy = dir.Write("version", ReadAll(version));
    ASSERT_FALSE(ReadAll(copy).empty());
    const std::string empty = dir.Write("empty", "");
    CFile file;
    ASSERT_TRUE(file.Open(version.c_str(), CFile::modeRead, nullptr));
    EXPECT_EQ(file.GetLength(), -1);
    for (const bool withDetails : {false, true}) {
        EXPECT_EQ(VerdictOf(version, copy, withDetails).code, kFilesIdentical) << withDetails;
        EXPECT_EQ(VerdictOf(copy, version, withDetails).code, kFilesIdentical) << withDetails;
        EXPECT_EQ(VerdictOf(empty, version, withDetails).code, 1000) << withDetails;
    }
}

// --- devices ---

BOOL WINAPI AnswersAsAConsole(HANDLE, LPDWORD mode)
{
    *mode = ENABLE_LINE_INPUT;
    return TRUE;
}

BOOL WINAPI AnswersAsASerialPort(HANDLE, LPDCB state)
{
    state->BaudRate = CBR_9600;
    return TRUE;
}

// NUL is an empty file to read. A console or a serial port, whose reads wait
// for someone to type or send, is refused at open as the system refuses CON
// to a program without a console: cause 6, with the name as given. (NUL
// answers as either here; a disk file is never asked.)
TEST(Devices, ConsolesAndSerialPortsAreRefusedAtOpen)
{
    TempDir dir;
    const std::string a = dir.Write("a", "x");
    const std::string b = dir.Write("b", "x");
    const std::string empty = dir.Write("empty", "");
    EXPECT_EQ(Compare("NUL", "NUL"), kFilesIdentical);
    EXPECT_EQ(Compare("NUL", empty), kFilesIdentical);
    EXPECT_EQ(Compare("NUL", a), 1000);
    EXPECT_EQ(Compare(a, "NUL"), 1000);
    EXPECT_EQ(VerdictOf("NUL", "NUL").code, kFilesIdentical);
    for (const bool console : {true, false}) {
        const ScopedSysCalls scope;
        if (console)
            Sys().consoleMode = AnswersAsAConsole;
        else
            Sys().commState = AnswersAsASerialPort;
        for (const auto& [first, second] : {std::pair<std::string, std::string>("NUL", a),
                                            std::pair<std::string, std::string>(a, "NUL")}) {
            const ComparisonVerdict verdict = VerdictOf(first, second, false);
            EXPECT_EQ(verdict.code, CFileException::invalidFile) << console;
            EXPECT_TRUE(verdict.failure);
            EXPECT_EQ(verdict.message, "An invalid file handle was associated with NUL.");
        }
        EXPECT_EQ(Compare(a, b), kFilesIdentical) << console;
    }
}

} // namespace
