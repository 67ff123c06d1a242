// horalune.scr as a file: a 32-bit Windows GUI program that needs no DLL
// beside the system's, carrying its icons, description, name, version and manifest.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace hl {
namespace {

// Set by the build: the program and a scratch directory.
constexpr const char* kScreensaver = HL_HORALUNE_SCR;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;

/// The standard output of a shell command.
std::string output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string text;
    if (!pipe) return text;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) text.append(buffer.data(), n);
    return text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The text in UTF-16 little-endian, as Windows resources hold it.
std::string utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

std::string lowerCase(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class Win32Binary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kScreensaver)) << kScreensaver << " is missing: build the mingw preset";
        std::filesystem::create_directories(kScratchDir);
    }
    /// One resource, extracted raw by wrestool.
    std::string resource(const std::string& selector) {
        std::string file = std::string(kScratchDir) + "/resource.bin";
        std::filesystem::remove(file);
        output("wrestool -x --raw " + selector + " -o " + file + " " + kScreensaver);
        return readFile(file);
    }
};

TEST_F(Win32Binary, IsA32BitWindowsGuiProgram) {
    std::string kind = output(std::string("file -b ") + kScreensaver);
    EXPECT_NE(kind.find("PE32 executable (GUI) Intel 80386"), std::string::npos) << kind;
    EXPECT_EQ(kind.find("PE32+"), std::string::npos) << kind;
}

// Only libraries and calls that every Windows from Vista on has: the
// per-monitor resolution calls are looked up at run time, so that the
// program still starts where they are missing.
TEST_F(Win32Binary, ImportsOnlySystemLibrariesAndNoCallNewerThanVista) {
    const std::set<std::string> system{"kernel32.dll", "user32.dll", "gdi32.dll", "msimg32.dll", "msvcrt.dll",
                                       "advapi32.dll"};
    const std::string table = output(std::string("i686-w64-mingw32-objdump -p ") + kScreensaver);
    std::istringstream lines(table);
    std::set<std::string> imports;
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find("DLL Name: ");
        if (at != std::string::npos) imports.insert(lowerCase(line.substr(at + 10)));
    }
    EXPECT_TRUE(imports.count("kernel32.dll")) << "no import table read";
    for (const std::string& dll : imports) EXPECT_TRUE(system.count(dll)) << dll << " is not a system library";
    for (const char* call : {"GetDpiForMonitor", "GetDpiForWindow", "SetProcessDpiAwarenessContext",
                             "GetThreadDpiAwarenessContext", "EnableNonClientDpiScaling"})
        EXPECT_EQ(table.find(call), std::string::npos) << call << " is imported";
}

// The 32 x 32 image of 16 colours first, then full colour for small icons,
// 150 % and Explorer's large views, the largest as PNG.
TEST_F(Win32Binary, CarriesTheIconAt32In16ColoursFirstThen16And48And256InFullColour) {
    std::string icon = std::string(kScratchDir) + "/mainicon.ico";
    std::filesystem::remove(icon);
    output("wrestool -x --type=14 --name=MAINICON -o " + icon + " " + kScreensaver);
    std::string listing = output("icotool -l " + icon);
    EXPECT_EQ(listing,
              "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16\n"
              "--icon --index=2 --width=16 --height=16 --bit-depth=32 --palette-size=0\n"
              "--icon --index=3 --width=48 --height=48 --bit-depth=32 --palette-size=0\n"
              "--icon --index=4 --width=256 --height=256 --bit-depth=32 --palette-size=0\n");
    EXPECT_NE(readFile(icon).find("\x89PNG\r\n\x1a\n"), std::string::npos) << "no image is stored as PNG";
}

TEST_F(Win32Binary, CarriesTheDescriptionAndTheNameShownBySystemSettings) {
    EXPECT_EQ(resource("--type=10 --name=DESCRIPTION"), utf16("DODAVUV ScreenSaver Template") + std::string(2, '\0'));

    // String 1 sits in the table's first block of 16, each a length and its UTF-16 text.
    std::string table = resource("--type=6 --name=1");
    const std::string name = "Horalune - Merivane";
    std::string entry1 = std::string{'\0', '\0'} + char(name.size()) + '\0' + utf16(name);
    EXPECT_EQ(table.substr(0, entry1.size()), entry1);
}

// Per-monitor resolutions where Windows has them (PerMonitorV2 from
// Windows 10, "true/pm" on 8.1), the system's on Vista and 7, and every
// system from Vista to 11 named as supported.
TEST_F(Win32Binary, CarriesVersionInformationAndAManifestAwareOfEachMonitorsResolution) {
    std::string version = resource("--type=16 --name=1");
    EXPECT_NE(version.find(utf16("VS_VERSION_INFO")), std::string::npos);
    EXPECT_NE(version.find(utf16("horalune.scr")), std::string::npos);
    // The project's version, the one the native program and the packages give.
    EXPECT_NE(version.find(utf16(HL_PROJECT_VERSION ".0")), std::string::npos);
    std::string manifest = resource("--type=24 --name=1");
    for (const char* entry : {
             "version=\"" HL_PROJECT_VERSION ".0\" processorArchitecture=\"x86\"",
             "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
             "PerMonitor</dpiAwareness>",
             "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
             "<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">",
             "<supportedOS Id=\"{e2011457-1546-43c5-a5fe-008deee3d3f0}\"/>",  // Vista
             "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // 7
             "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",  // 8
             "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",  // 8.1
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // 10 and 11
         })
        EXPECT_NE(manifest.find(entry), std::string::npos) << entry << " is missing from\n" << manifest;
}

}  // namespace
}  // namespace hl
