// The version reader on the executable's own block and on blocks of the
// tests' own, and the format reader on malformed blocks.

#include "version/versioninfo.h"

#include <gtest/gtest.h>

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include "app/linux/terminalhelp.h"
#include "platform/linux/resourcemodule.h"
#include "tests/support/process.h"
#include "tests/support/scopedenv.h"

extern const ResourceModule kKorvelloResources;
extern const ResourceModule kFixture_two_pairs;
extern const ResourceModule kFixture_no_translation;
extern const ResourceModule kFixture_sparse;
extern const ResourceModule kFixture_every_field;
extern const ResourceModule kFixture_escapes;
#endif

namespace {

#ifdef _WIN32
// The test program carries the executable's resources, so its own module
// is the resource module, as Korvello.exe's is.
class Version : public testing::Test
{
};

// The bytes of a module's version block, as the system hands them out;
// `language` 0 takes it in whatever language it is stored.
std::vector<unsigned char> VersionBlockOf(HMODULE module, WORD language = 0)
{
    const HRSRC resource = language != 0
                               ? FindResourceExA(module, RT_VERSION, MAKEINTRESOURCEA(1), language)
                               : FindResourceA(module, MAKEINTRESOURCEA(1), RT_VERSION);
    if (resource == nullptr)
        return {};
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    return {bytes, bytes + SizeofResource(module, resource)};
}

// The executable's own block, stored under U.S. English.
std::vector<unsigned char> OwnVersionBlock()
{
    return VersionBlockOf(GetModuleHandleA(nullptr), 0x0409);
}

// A version block of the tests' own, in a resource-only DLL beside the test.
HMODULE Fixture(const std::string& name)
{
    return LoadLibraryExA(("fixture_" + name + ".dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}
#else
const ResourceModule kNoResources = {nullptr, 0};

class Version : public testing::Test
{
protected:
    void SetUp() override { AfxSetResourceHandle(&kKorvelloResources); }
    void TearDown() override
    {
        EXPECT_EQ(LoadedResourceCount(), 0) << "every loaded resource is freed";
        AfxSetResourceHandle(nullptr);
    }
    // A U.S. English user unless a test says otherwise.
    ScopedEnv m_env{{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}};
};

// The bytes of the executable's version block, stored under U.S. English.
std::vector<unsigned char> OwnVersionBlock()
{
    const HRSRC resource = FindModuleResource(&kKorvelloResources, 1, kVersionResourceType);
    if (resource == nullptr || resource->language != 0x0409)
        return {};
    return {resource->data, resource->data + resource->size};
}

// A version block of the tests' own, compiled in as a module of its own.
HMODULE Fixture(const std::string& name)
{
    if (name == "every_field")
        return &kFixture_every_field;
    if (name == "escapes")
        return &kFixture_escapes;
    return name == "sparse" ? &kFixture_sparse : nullptr;
}
#endif

TEST_F(Version, LoadsTheExecutablesOwnStrings)
{
    const CVersionInfo info(true);
    EXPECT_EQ(info.m_strProductName, "Korvello");
    EXPECT_EQ(info.m_strFileDescription, "Korvello");
    EXPECT_EQ(info.m_strFileVersion, "1.0.0.0");
    EXPECT_EQ(info.m_strProductVersion, "1.0.0.0");
    EXPECT_EQ(info.m_strInternalName, "Korvello.exe");
    EXPECT_EQ(info.m_strOriginalFilename, "Korvello.exe");
    EXPECT_EQ(info.m_strCompanyName, "Korvello Project");
    EXPECT_EQ(info.m_strLegalCopyright, "\xC2\xA9 2026 Korvello Project");
    EXPECT_EQ(info.m_strComments, "");
    EXPECT_EQ(info.m_strLegalTrademarks, "");
    EXPECT_EQ(info.m_strPrivateBuild, "");
    EXPECT_EQ(info.m_strSpecialBuild, "");
    EXPECT_EQ(VersionLine(info), "Korvello Version 1.0.0.0");
}

TEST_F(Version, TheExecutablesBlockHasTheFixedPartAndOneTranslation)
{
    const std::vector<unsigned char> own = OwnVersionBlock();
    ASSERT_FALSE(own.empty());
    std::vector<unsigned char> block = CopyVersionBlock(own.data(), own.size());
    void* value = nullptr;
    unsigned length = 0;
    ASSERT_TRUE(QueryVersionValue(block.data(), "\\", &value, &length));
    ASSERT_EQ(length, 52u);
    std::uint32_t fixed[13];
    std::memcpy(fixed, value, sizeof fixed);
    const std::uint32_t expected[13] = {0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0x3F,
                                        0,          4,          1,          0, 0,          0};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(fixed[i], expected[i]) << "word " << i;
    ASSERT_TRUE(QueryVersionValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    const unsigned char pair[4] = {0x09, 0x04, 0xE4, 0x04};
    EXPECT_EQ(std::memcmp(value, pair, 4), 0);
}

TEST_F(Version, LoadFalseReadsNothing)
{
    const CVersionInfo info(false);
    EXPECT_EQ(info.m_strProductName, "");
    EXPECT_EQ(info.m_strFileVersion, "");
    EXPECT_EQ(info.m_strLegalCopyright, "");
}

TEST_F(Version, SingleLookupLeavesTheFieldsAlone)
{
    CVersionInfo info(false);
    info.m_strComments = "kept";
    EXPECT_EQ(info.Query(nullptr, "ProductName"), "Korvello");
    EXPECT_EQ(info.Query(nullptr, "productname"), "Korvello");
    EXPECT_EQ(info.Query(nullptr, "Comments"), "");
    EXPECT_EQ(info.Query(nullptr, "NoSuchKey"), "");
    EXPECT_EQ(info.m_strComments, "kept");
    EXPECT_EQ(info.m_strProductName, "");
    EXPECT_EQ(info.Query(nullptr, ""), "");
    EXPECT_EQ(info.m_strProductName, "Korvello");
    EXPECT_EQ(info.m_strComments, "");
}

#ifndef _WIN32
TEST_F(Version, AModuleWithoutAVersionResourceChangesNothing)
{
    CVersionInfo info(false);
    info.m_strProductName = "kept";
    EXPECT_EQ(info.Query(&kNoResources, ""), "");
    EXPECT_EQ(info.Query(&kNoResources, "ProductName"), "");
    EXPECT_EQ(info.m_strProductName, "kept");

    // A resource that can't be locked is released all the same.
    const ResourceEntry unlockable[] = {{kVersionResourceType, 1, 0x0409, nullptr, 0}};
    const ResourceModule module = {unlockable, 1};
    EXPECT_EQ(info.Query(&module, ""), "");
    EXPECT_EQ(info.m_strProductName, "kept");
}

TEST_F(Version, TableFollowsTheOnePairOrElseTheUsersLanguage)
{
    struct
    {
        const ResourceModule* module;
        const char* lang;
        const char* productName;
    } cases[] = {
        // Two pairs: neither is used.
        {&kFixture_two_pairs, "en_US.UTF-8", "Korvello"},
        {&kFixture_two_pairs, "de_DE.UTF-8", "Korvello (Deutsch)"},
        {&kFixture_two_pairs, "C", "Korvello"},
        {&kFixture_two_pairs, "ja_JP.UTF-8", ""},
        // No list; the table is stored in upper case or in lower case.
        {&kFixture_no_translation, "en_US.UTF-8", "Korvello"},
        {&kFixture_no_translation, "fr_FR.UTF-8",
         "Korvello (fran\xC3\xA7"
         "ais)"},
        {&kFixture_no_translation, "", "Korvello"},
        // One pair: the user's language does not matter.
        {&kKorvelloResources, "de_DE.UTF-8", "Korvello"},
    };
    for (const auto& c : cases) {
        ScopedEnv lang("LANG", c.lang);
        CVersionInfo info(false);
        info.Query(c.module, "");
        EXPECT_EQ(info.m_strProductName, c.productName) << c.lang;
    }
}

TEST(UserLanguage, ComesFromTheLocaleEnvironment)
{
    struct
    {
        const char *lcAll, *lcMessages, *lang;
        std::uint16_t id;
    } cases[] = {
        {"", "", "", 0x0409},
        {"", "", "C", 0x0409},
        {"", "", "POSIX", 0x0409},
        {"", "", "en_GB.UTF-8", 0x0809},
        {"", "", "de_DE.UTF-8@euro", 0x0407},
        {"", "", "de_AT@euro", 0x0C07},
        {"", "", "de_AT", 0x0C07},
        {"", "", "fr_LU.UTF-8", 0x040C},
        {"", "", "xx_YY", 0x0409},
        {"", "ja_JP.UTF-8", "de_DE", 0x0411},
        {"fr_FR", "ja_JP", "de_DE", 0x040C},
    };
    for (const auto& c : cases) {
        ScopedEnv env({{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}});
        EXPECT_EQ(UserDefaultLanguage(), c.id) << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    }
}
#endif

// Each field is read from its own key, whether all are read at once or one.
TEST_F(Version, EachFieldComesFromItsOwnKey)
{
    const struct
    {
        const char* key;
        std::string CVersionInfo::*field;
        const char* value;
    } fields[] = {
        {"Comments", &CVersionInfo::m_strComments, "comments"},
        {"CompanyName", &CVersionInfo::m_strCompanyName, "company name"},
        {"FileDescription", &CVersionInfo::m_strFileDescription, "file description"},
        {"FileVersion", &CVersionInfo::m_strFileVersion, "file version"},
        {"InternalName", &CVersionInfo::m_strInternalName, "internal name"},
        {"LegalCopyright", &CVersionInfo::m_strLegalCopyright, "legal copyright"},
        {"LegalTrademarks", &CVersionInfo::m_strLegalTrademarks, "legal trademarks"},
        {"OriginalFilename", &CVersionInfo::m_strOriginalFilename, "original filename"},
        {"PrivateBuild", &CVersionInfo::m_strPrivateBuild, "private build"},
        {"ProductName", &CVersionInfo::m_strProductName, "product name"},
        {"ProductVersion", &CVersionInfo::m_strProductVersion, "product version"},
        {"SpecialBuild", &CVersionInfo::m_strSpecialBuild, "special build"},
    };
    const HMODULE module = Fixture("every_field");
    ASSERT_NE(module, nullptr);
    CVersionInfo info(false);
    EXPECT_EQ(info.Query(module, ""), "");
    for (const auto& f : fields) {
        EXPECT_EQ(info.*f.field, f.value) << f.key;
        EXPECT_EQ(info.Query(module, f.key), f.value) << f.key;
    }
    EXPECT_EQ(VersionLine(info), "product name Version file version");
    // A key is found in either case, whatever its letters.
    for (const char* key : {"the quick brown fox jumps over the lazy dog",
                            "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"})
        EXPECT_EQ(info.Query(module, key), "every letter") << key;
}

// A backslash sequence in the script stands for its character.
TEST_F(Version, BackslashSequencesInTheScript)
{
    const HMODULE module = Fixture("escapes");
    ASSERT_NE(module, nullptr);
    CVersionInfo info(false);
    info.Query(module, "");
    EXPECT_EQ(info.m_strComments, "C:\\Program Files\\Korvello\tone\r\ntwo\n");
    EXPECT_EQ(info.m_strProductName, "\\\\server\\share");
}

TEST_F(Version, TextBeyondAsciiAndMissingNames)
{
    CVersionInfo info(false);
    const HMODULE sparse = Fixture("sparse");
    ASSERT_NE(sparse, nullptr);
    info.Query(sparse, "");
    EXPECT_EQ(info.m_strLegalCopyright, "\xC2\xA9 2026 \xC3\x9Cn\xC3\xAF"
                                        "c\xC3\xB8"
                                        "d\xC3\xA9 \xF0\x9F\x98\x80 &Co");
    EXPECT_EQ(info.m_strCompanyName, "say \"hi\"");
    EXPECT_EQ(info.m_strComments, "");
    EXPECT_EQ(VersionLine(info), " Version ");
}

// Every way of spoiling the executable's block: cut short at each length, and
// each byte replaced by values that break lengths, names and alignment. The
// reader may find a value or not, but must stay inside the block (the
// sanitizer build checks that) and hand back terminated text.
TEST(VersionFormat, MalformedBlocksFailCleanly)
{
    const std::vector<unsigned char> good = OwnVersionBlock();
    ASSERT_FALSE(good.empty());
    const char* paths[] = {"\\", "\\VarFileInfo\\Translation",
                           "\\StringFileInfo\\040904E4\\ProductName",
                           "\\StringFileInfo\\040904E4\\LegalCopyright", "\\StringFileInfo"};
    const auto queryAll = [&](const std::vector<unsigned char>& bytes, std::size_t size) {
        std::vector<unsigned char> copy = CopyVersionBlock(bytes.data(), size);
        for (const char* path : paths) {
            void* value = nullptr;
            unsigned length = 0;
            if (VersionBlockQuery(copy.data(), path, &value, &length)) {
                ASSERT_GE(static_cast<unsigned char*>(value), copy.data());
                ASSERT_LE(static_cast<unsigned char*>(value) + length, copy.data() + copy.size());
            }
        }
    };
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(size));
        queryAll(cut, size);
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (unsigned char spoiled : {0x00, 0x01, 0x05, 0x7F, 0xFF}) {
            std::vector<unsigned char> bad = good;
            bad[at] = spoiled;
            queryAll(bad, bad.size());
        }
    }
    std::vector<unsigned char> truncated = good;
    truncated[0] = static_cast<unsigned char>(good.size() + 4); // longer than what is there
    truncated[1] = static_cast<unsigned char>((good.size() + 4) >> 8);
    std::vector<unsigned char> copy = CopyVersionBlock(truncated.data(), truncated.size());
    void* value = nullptr;
    unsigned length = 0;
    EXPECT_FALSE(VersionBlockQuery(copy.data(), "\\", &value, &length));
}

#ifdef _WIN32
// Asks the project's reader and the system's VerQueryValueA, each on its own
// copy of `own`, for every path the blocks can be asked for: the fixed part,
// the translation list, and every standard key of the tables they hold, in
// both cases. Both must give the same answer; returns how many were found.
int CompareWithTheSystem(const std::vector<unsigned char>& own)
{
    std::vector<std::string> paths = {"\\", "\\VarFileInfo\\Translation",
                                      "\\varfileinfo\\TRANSLATION", "\\VarFileInfo\\None",
                                      "\\StringFileInfo\\040904E4\\NoSuchKey"};
    for (const char* table : {"040904E4", "040904e4", "040704E4", "041104E4", "040904B0"}) {
        for (const char* key :
             {"Comments", "CompanyName", "FileDescription", "FileVersion", "InternalName",
              "LegalCopyright", "LegalTrademarks", "OriginalFilename", "PrivateBuild",
              "ProductName", "ProductVersion", "SpecialBuild"})
            paths.push_back(std::string("\\StringFileInfo\\") + table + "\\" + key);
    }
    int found = 0;
    for (const std::string& path : paths) {
        std::vector<unsigned char> ours = CopyVersionBlock(own.data(), own.size());
        std::vector<unsigned char> system = ours;
        void* ourValue = nullptr;
        void* systemValue = nullptr;
        unsigned ourLength = 0;
        unsigned systemLength = 0;
        const bool ourFound = VersionBlockQuery(ours.data(), path.c_str(), &ourValue, &ourLength);
        const bool systemFound =
            VerQueryValueA(system.data(), path.c_str(), &systemValue, &systemLength) != 0;
        EXPECT_EQ(ourFound, systemFound) << path;
        if (ourFound != systemFound)
            continue;
        if (!ourFound)
            continue;
        ++found;
        EXPECT_EQ(ourLength, systemLength) << path;
        const auto* ourBytes = static_cast<const unsigned char*>(ourValue);
        const auto* systemBytes = static_cast<const unsigned char*>(systemValue);
        EXPECT_EQ(std::vector<unsigned char>(ourBytes, ourBytes + ourLength),
                  std::vector<unsigned char>(systemBytes, systemBytes + systemLength))
            << path;
        // A binary value is the block's own bytes to both.
        if (path.find("StringFileInfo") == std::string::npos) {
            EXPECT_EQ(ourBytes - ours.data(), systemBytes - system.data()) << path;
        }
    }
    return found;
}

TEST(VersionFormat, TheReaderAnswersAsTheSystemDoes)
{
    const std::vector<unsigned char> own = OwnVersionBlock();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(CompareWithTheSystem(own), 3 + 2 * 8)
        << "the root, the translation twice and eight keys twice";
    struct
    {
        const char* fixture;
        int found;
    } fixtures[] = {
        {"sparse", 3 + 3},    // three keys, one of them empty
        {"two_pairs", 3 + 4}, // ProductName in 040904 (both cases), 040704 and 040904B0
        {"no_translation", 1 + 2}, {"every_field", 3 + 2 * 12}, {"escapes", 3 + 2 * 2},
    };
    for (const auto& fixture : fixtures) {
        const std::vector<unsigned char> block = VersionBlockOf(Fixture(fixture.fixture));
        ASSERT_FALSE(block.empty()) << fixture.fixture;
        EXPECT_EQ(CompareWithTheSystem(block), fixture.found) << fixture.fixture;
    }
}
#else
TEST(VersionCli, PrintsTheVersionCopyrightAndLicence)
{
    // On standard output, whatever the display.
    for (const char* display : {"", ":4711"}) {
        const ProcessResult run = RunKorvello({"--version"}, {{"DISPLAY", display}});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "Korvello Version 1.0.0.0\n\xC2\xA9 2026 Korvello Project\n" +
                               std::string(kLicenseLine) + "\n");
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(std::string(kLicenseLine).rfind("License MIT ", 0), 0u);
}
#endif

} // namespace
