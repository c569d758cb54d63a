// Korvello's installer as an administrator runs it: msiexec installs it
// without a question, the program, its page and its shortcuts work from where
// it put them, it is removed again without a trace (the folders its shortcuts
// went in stay), and each build replaces an earlier one.
// tests/windows_package_test.sh runs this program in a Wine prefix made for
// the run and removed after it: the tests install into that prefix's Program
// Files and point its .htm file type at themselves.

#include "tests/support/tempdir.h"
#include "tests/support/windowspath.h"
#include "tests/support/winprocess.h"
#include "ui/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <msi.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kMsi = WindowsPath(KORVELLO_MSI);
const std::string kNextMsi = WindowsPath(KORVELLO_NEXT_MSI);
const std::string kNextBuildMsi = WindowsPath(KORVELLO_NEXT_BUILD_MSI);
const std::string kRebuiltMsi = WindowsPath(KORVELLO_REBUILT_MSI);
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const kOwnKey = "Software\\Korvello Project";

// msiexec with an action (/i or /x) on a package, silently; its exit code.
long long Msiexec(const std::string& action, const std::string& package)
{
    return RunToExit("msiexec " + action + " \"" + package + "\" /qn");
}

std::string Folder(int csidl)
{
    char path[MAX_PATH] = "";
    return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path
                                                                                          : "";
}

std::string InstallDir()
{
    return Folder(CSIDL_PROGRAM_FILES) + "\\Korvello";
}

std::string InstalledProgram()
{
    return InstallDir() + "\\Korvello.exe";
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether an installed file holds what the build's file does.
bool SameBytes(const std::string& installed, const std::string& built)
{
    return Exists(installed) && ReadAll(installed) == ReadAll(WindowsPath(built));
}

bool SamePath(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// The Start menu shortcut may be in the menu of all users or in the
// installing user's own.
std::vector<std::string> StartMenuPlaces()
{
    return {Folder(CSIDL_COMMON_PROGRAMS) + "\\Korvello.lnk",
            Folder(CSIDL_PROGRAMS) + "\\Korvello.lnk"};
}

std::string StartMenuShortcut()
{
    for (const std::string& place : StartMenuPlaces())
        if (Exists(place))
            return place;
    return "";
}

std::string SendToShortcut()
{
    return Folder(CSIDL_SENDTO) + "\\Korvello.lnk";
}

struct Shortcut
{
    bool read = false;
    std::string target;
    std::string arguments;
};

// A .lnk file's target and arguments, read through the shell's own object.
Shortcut ReadShortcut(const std::string& path)
{
    Shortcut shortcut;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return shortcut;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        const std::wstring wide(path.begin(), path.end());
        char target[MAX_PATH] = "";
        char arguments[1024] = "";
        shortcut.read = SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) &&
                        SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
                        SUCCEEDED(link->GetArguments(arguments, sizeof arguments));
        shortcut.target = target;
        shortcut.arguments = arguments;
        file->Release();
    }
    link->Release();
    return shortcut;
}

std::string StringValue(HKEY key, const std::string& subkey, const char* name)
{
    char value[512] = "";
    DWORD size = sizeof value;
    if (RegGetValueA(key, subkey.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return "";
    return value;
}

bool KeyExists(HKEY root, const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// An entry of the list of installed programs, under the product code.
struct Entry
{
    std::string productCode;
    std::string version;
    std::string publisher;
    std::string location;
};

std::vector<Entry> KorvelloEntries()
{
    std::vector<Entry> entries;
    HKEY uninstall = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &uninstall) != ERROR_SUCCESS)
        return entries;
    char name[256];
    for (DWORD i = 0, size = sizeof name; RegEnumKeyExA(uninstall, i, name, &size, nullptr, nullptr,
                                                        nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = sizeof name) {
        if (StringValue(uninstall, name, "DisplayName") == "Korvello")
            entries.push_back({name, StringValue(uninstall, name, "DisplayVersion"),
                               StringValue(uninstall, name, "Publisher"),
                               StringValue(uninstall, name, "InstallLocation")});
    }
    RegCloseKey(uninstall);
    return entries;
}

std::string ProductInfo(const std::string& productCode, const char* property)
{
    char value[MAX_PATH] = "";
    DWORD size = sizeof value;
    return MsiGetProductInfoA(productCode.c_str(), property, value, &size) == ERROR_SUCCESS ? value
                                                                                            : "";
}

// Whatever of Korvello's the system holds: its folder, its shortcuts, its
// entries in the list of programs and of the installer's products, and its
// registry keys.
std::vector<std::string> Traces()
{
    std::vector<std::string> traces;
    if (Exists(InstallDir()))
        traces.push_back(InstallDir());
    for (const std::string& place : StartMenuPlaces())
        if (Exists(place))
            traces.push_back(place);
    if (Exists(SendToShortcut()))
        traces.push_back(SendToShortcut());
    for (const Entry& entry : KorvelloEntries())
        traces.push_back(std::string("HKLM\\") + kUninstallKey + "\\" + entry.productCode);
    char code[39];
    for (DWORD i = 0; MsiEnumProductsA(i, code) == ERROR_SUCCESS; ++i)
        if (ProductInfo(code, INSTALLPROPERTY_INSTALLEDPRODUCTNAME) == "Korvello")
            traces.push_back(std::string("installed product ") + code);
    if (KeyExists(HKEY_LOCAL_MACHINE, kOwnKey))
        traces.push_back(std::string("HKLM\\") + kOwnKey);
    if (KeyExists(HKEY_CURRENT_USER, kOwnKey))
        traces.push_back(std::string("HKCU\\") + kOwnKey);
    return traces;
}

// Sets the text of a key under HKEY_CLASSES_ROOT, making the key if need be.
bool SetClassText(const char* key, const std::string& text)
{
    return RegSetKeyValueA(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, text.c_str(),
                           static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

class Installed : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_install = Msiexec("/i", kMsi); }
    static void TearDownTestSuite() { Msiexec("/x", kMsi); }
    void SetUp() override { ASSERT_EQ(s_install, 0) << "msiexec /i " << kMsi << " /qn"; }

    static inline long long s_install = -1;
};

TEST_F(Installed, PutsTheProgramItsPageAndLicenceInProgramFiles)
{
    EXPECT_TRUE(Exists(InstalledProgram()));
    EXPECT_TRUE(SameBytes(InstallDir() + "\\Korvello.htm", KORVELLO_PAGE));
    EXPECT_TRUE(SameBytes(InstallDir() + "\\LICENSE.txt", KORVELLO_LICENSE));
}

TEST_F(Installed, ShortcutsInTheStartMenuAndSendToStartTheProgram)
{
    for (const std::string& place : {StartMenuShortcut(), SendToShortcut()}) {
        ASSERT_TRUE(Exists(place)) << place;
        const Shortcut shortcut = ReadShortcut(place);
        ASSERT_TRUE(shortcut.read) << place;
        EXPECT_TRUE(SamePath(shortcut.target, InstalledProgram())) << shortcut.target;
        EXPECT_EQ(shortcut.arguments, "") << place;
    }
}

TEST_F(Installed, IsListedOnceWithItsVersionPublisherLocationAndIcon)
{
    const std::vector<Entry> entries = KorvelloEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].version, KORVELLO_VERSION);
    EXPECT_EQ(entries[0].publisher, "Korvello Project");
    EXPECT_TRUE(SamePath(entries[0].location, InstallDir() + "\\")) << entries[0].location;
    const std::string icon = ProductInfo(entries[0].productCode, INSTALLPROPERTY_PRODUCTICON);
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(SameBytes(icon, KORVELLO_ICON));
}

TEST_F(Installed, ComparesWithTheExitCodeInFull)
{
    TempDir dir;
    const std::string a = dir.Write("a.bin", "same bytes");
    const std::string b = dir.Write("b with blanks.bin", "same bytes");
    const std::string c = dir.Write("c.bin", "other bytes");
    const std::string program = Quoted(InstalledProgram());
    EXPECT_EQ(RunToExit(program + " /cmd " + Quoted(a) + " " + Quoted(b)), 0);
    EXPECT_EQ(RunToExit(program + " /cmd " + Quoted(a) + " " + Quoted(c)), 1000);
}

TEST_F(Installed, DocOpensThePageBesideTheProgram)
{
    // .htm files open with this program, which notes the path it was given.
    TempDir dir;
    const std::string note = dir / "opened.txt";
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string open = Quoted(self) + " --note-opened " + Quoted(note) + " \"%1\"";
    ASSERT_TRUE(SetClassText(".htm", "KorvelloTest.Page"));
    ASSERT_TRUE(SetClassText("KorvelloTest.Page\\shell\\open\\command", open));

    EXPECT_EQ(RunToExit(Quoted(InstalledProgram()) + " /doc"), 0);
    const DWORD start = GetTickCount();
    while (!Exists(note) && GetTickCount() - start < kPatience)
        Sleep(50);
    EXPECT_TRUE(SamePath(ReadAll(note), InstallDir() + "\\Korvello.htm")) << ReadAll(note);
}

TEST_F(Installed, SendToOpensTheWindowWithBothFiles)
{
    TempDir dir;
    const std::string a = dir.Write("a.bin", "same bytes");
    const std::string b = dir.Write("b with blanks.bin", "same bytes");
    const Shortcut shortcut = ReadShortcut(SendToShortcut());
    ASSERT_TRUE(shortcut.read);

    // Explorer starts the shortcut's target with its arguments and the
    // selected files after them, a name with blanks in double quotes.
    std::string line = Quoted(shortcut.target);
    if (!shortcut.arguments.empty())
        line += " " + shortcut.arguments;
    const StartedProgram korvello(line + " " + a + " " + Quoted(b));
    const HWND window = korvello.WaitForWindow(IsMainWindow);
    ASSERT_NE(window, nullptr) << "no window titled \"Korvello\"";
    EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE1)), a);
    EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE2)), b);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

// A folder of the shell (the Send To folder, a Start menu) moved, as a user
// moves it, to a folder of the test's own, and moved back afterwards.
class MovedShellFolder
{
public:
    MovedShellFolder(HKEY root, const char* name, const std::string& to) : m_name(name)
    {
        RegCreateKeyExA(root, kUserShellFolders, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &m_key, nullptr);
        DWORD size = sizeof m_before;
        m_had = RegQueryValueExA(m_key, name, nullptr, &m_type, reinterpret_cast<BYTE*>(m_before),
                                 &size) == ERROR_SUCCESS;
        RegSetValueExA(m_key, name, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(to.c_str()),
                       static_cast<DWORD>(to.size() + 1));
    }
    ~MovedShellFolder()
    {
        if (m_had)
            RegSetValueExA(m_key, m_name, 0, m_type, reinterpret_cast<const BYTE*>(m_before),
                           static_cast<DWORD>(strlen(m_before) + 1));
        else
            RegDeleteValueA(m_key, m_name);
        RegCloseKey(m_key);
    }
    MovedShellFolder(const MovedShellFolder&) = delete;
    MovedShellFolder& operator=(const MovedShellFolder&) = delete;

private:
    static constexpr const char* kUserShellFolders =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    const char* m_name;
    HKEY m_key = nullptr;
    DWORD m_type = REG_EXPAND_SZ;
    char m_before[MAX_PATH] = "";
    bool m_had = false;
};

// What a folder holds.
std::vector<std::string> Contents(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

TEST(Uninstall, LeavesNothingBehind)
{
    // The folders the shortcuts go in hold nothing else: the user's Send To
    // folder and Start menu, and the Start menu of all users.
    TempDir dir;
    const std::string sendTo = WindowsPath(dir / "SendTo");
    const std::string programs = WindowsPath(dir / "Programs");
    const std::string commonPrograms = WindowsPath(dir / "Common Programs");
    for (const std::string& folder : {sendTo, programs, commonPrograms})
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    const MovedShellFolder movedSendTo(HKEY_CURRENT_USER, "SendTo", sendTo);
    const MovedShellFolder movedPrograms(HKEY_CURRENT_USER, "Programs", programs);
    const MovedShellFolder movedCommon(HKEY_LOCAL_MACHINE, "Common Programs", commonPrograms);
    ASSERT_TRUE(SamePath(Folder(CSIDL_SENDTO), sendTo)) << Folder(CSIDL_SENDTO);

    // The package installed, and another build of the same version: it is
    // the same product, and removes it.
    for (const std::string& remover : {kMsi, kRebuiltMsi}) {
        ASSERT_EQ(Traces(), std::vector<std::string>{}) << "Korvello is installed already";
        ASSERT_EQ(Msiexec("/i", kMsi), 0);
        // The folder, one Start menu shortcut, the Send To one, the entry in
        // the list of programs, the installed product and the two registry keys.
        EXPECT_EQ(Traces().size(), 7u) << testing::PrintToString(Traces());
        EXPECT_EQ(Contents(sendTo), std::vector<std::string>{"Korvello.lnk"});
        EXPECT_EQ(Msiexec("/x", remover), 0) << remover;
        EXPECT_EQ(Traces(), std::vector<std::string>{}) << remover;
        // Only the shortcuts went: their folders stay, empty.
        for (const std::string& folder : {sendTo, programs, commonPrograms}) {
            EXPECT_TRUE(Exists(folder)) << folder << " after msiexec /x " << remover;
            EXPECT_EQ(Contents(folder), std::vector<std::string>{}) << folder;
        }
    }
}

// A package installed over another: a later build replaces it, whether its
// version is later in the first three numbers or in the fourth only; a build
// of the same version leaves it as it is; an earlier version is refused. A
// build earlier in the fourth number only replaces it too: Windows Installer
// compares the first three numbers alone. Either way one Korvello is listed,
// and it is removed whole. What msiexec answers where it installs nothing is
// Windows's own (1638, 1603; Wine says 0).
TEST(Upgrade, OneBuildIsInstalledAtATime)
{
    const struct
    {
        const char* what;
        std::string installed;
        std::string then;
        bool replaces;
        std::string listed;
        std::string remover;
    } cases[] = {
        {"a later version", kMsi, kNextMsi, true, KORVELLO_NEXT_VERSION, kNextMsi},
        {"a later build", kMsi, kNextBuildMsi, true, KORVELLO_NEXT_BUILD_VERSION, kNextBuildMsi},
        {"another build of the version", kMsi, kRebuiltMsi, false, KORVELLO_VERSION, kMsi},
        {"an earlier version", kNextMsi, kMsi, false, KORVELLO_NEXT_VERSION, kNextMsi},
        {"an earlier build", kNextBuildMsi, kMsi, true, KORVELLO_VERSION, kMsi},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Traces(), std::vector<std::string>{}) << c.what;
        ASSERT_EQ(Msiexec("/i", c.installed), 0) << c.what;
        const long long code = Msiexec("/i", c.then);
        if (c.replaces) {
            EXPECT_EQ(code, 0) << c.what;
        }
        const std::vector<Entry> entries = KorvelloEntries();
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(entries[0].version, c.listed) << c.what;
        EXPECT_EQ(Traces().size(), 7u) << c.what << testing::PrintToString(Traces());
        EXPECT_TRUE(Exists(InstalledProgram())) << c.what;

        ASSERT_EQ(Msiexec("/x", c.remover), 0) << c.what;
        EXPECT_EQ(Traces(), std::vector<std::string>{}) << c.what;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Started for an .htm file by the test of /doc: notes the file's path.
    if (argc == 4 && std::string(argv[1]) == "--note-opened") {
        const std::string part = std::string(argv[2]) + ".part";
        std::ofstream(part, std::ios::binary) << argv[3];
        return MoveFileA(part.c_str(), argv[2]) ? 0 : 1;
    }
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (SUCCEEDED(com))
        CoUninitialize();
    return result;
}
