// Korvello's installer as an administrator runs it: msiexec installs it
// without a question, the program, its page and its shortcuts work from where
// it put them, it is removed again without a trace, and a later version
// replaces an earlier one. tests/windows_package_test.sh runs this program in
// a Wine prefix made for the run and removed after it: the tests install into
// that prefix's Program Files and point its .htm file type at themselves.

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

#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kMsi = WindowsPath(KORVELLO_MSI);
const std::string kNextMsi = WindowsPath(KORVELLO_NEXT_MSI);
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
                               StringValue(uninstall, name, "Publisher")});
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

TEST_F(Installed, IsListedOnceWithItsVersionPublisherAndIcon)
{
    const std::vector<Entry> entries = KorvelloEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].version, KORVELLO_VERSION);
    EXPECT_EQ(entries[0].publisher, "Korvello Project");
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
    const HWND window = korvello.WaitForWindow(
        [](HWND w) { return TextOf(w) == "Korvello" && GetDlgItem(w, IDC_COMPARE) != nullptr; });
    ASSERT_NE(window, nullptr) << "no window titled \"Korvello\"";
    EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE1)), a);
    EXPECT_EQ(TextOf(GetDlgItem(window, IDC_FILE2)), b);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(korvello.WaitForExit(), 0);
}

TEST(Uninstall, LeavesNothingBehind)
{
    // The package installed, and another build of the same version: it is
    // the same product, and removes it.
    for (const std::string& remover : {kMsi, WindowsPath(KORVELLO_REBUILT_MSI)}) {
        ASSERT_EQ(Traces(), std::vector<std::string>{}) << "Korvello is installed already";
        ASSERT_EQ(Msiexec("/i", kMsi), 0);
        // The folder, one Start menu shortcut, the Send To one, the entry in
        // the list of programs, the installed product and the two registry keys.
        EXPECT_EQ(Traces().size(), 7u) << testing::PrintToString(Traces());
        EXPECT_EQ(Msiexec("/x", remover), 0) << remover;
        EXPECT_EQ(Traces(), std::vector<std::string>{}) << remover;
    }
}

TEST(Upgrade, ALaterVersionReplacesTheEarlierOne)
{
    ASSERT_EQ(Msiexec("/i", kMsi), 0);
    ASSERT_EQ(Msiexec("/i", kNextMsi), 0);
    const std::vector<Entry> entries = KorvelloEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].version, KORVELLO_NEXT_VERSION);
    EXPECT_EQ(Traces().size(), 7u) << testing::PrintToString(Traces());
    EXPECT_TRUE(Exists(InstalledProgram()));

    ASSERT_EQ(Msiexec("/x", kNextMsi), 0);
    EXPECT_EQ(Traces(), std::vector<std::string>{});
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
