// The Win32 backend inside Windows (Wine): win32_probe.exe exercises it and
// writes what it saw; these tests read that. Display facts and monitors, the user's locale
// entries in two languages, the frames of new windows, and the events that
// posted window messages become in the message loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/e2e_wine/wine_session.h"

namespace hl {
namespace {

// Set by the build: the probe and a scratch directory.
constexpr const char* kProbe = HL_WIN32_PROBE;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;

constexpr int kScreenWidth = 800, kScreenHeight = 600;

/// What the probe wrote: each line's first word mapped to the rest, and the
/// events in the loop in their order.
struct ProbeReport {
    std::map<std::string, std::string> values;
    std::vector<std::string> loop;
};

class Win32Backend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unavailableReason = WineSession::missingTools();
        if (!unavailableReason.empty()) return;
        WineSession wine(kScreenWidth, kScreenHeight);
        if (!wine.error().empty()) {
            error = wine.error();
            return;
        }
        english = runProbe(wine, "en_US.UTF-8");
        german = runProbe(wine, "de_DE.UTF-8");
    }
    void SetUp() override {
        if (!unavailableReason.empty()) FAIL() << unavailableReason;
        ASSERT_EQ(error, "");
    }

    /// Runs the probe in the user locale and reads its report.
    static ProbeReport runProbe(WineSession& wine, const std::string& locale) {
        std::string dir = std::string(kScratchDir) + "/probe-" + locale;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::optional<int> exit = wine.run(kProbe, {}, dir, 60000, {{"LC_ALL", locale}, {"LANG", locale}});
        if (!exit || *exit != 0) error = "win32_probe.exe failed under Wine in " + locale;
        ProbeReport report;
        std::ifstream in(dir + "/probe.txt");
        bool inLoop = false;
        for (std::string line; std::getline(in, line);) {
            if (line == "loop") {
                inLoop = true;
            } else if (inLoop) {
                report.loop.push_back(line);
            } else {
                std::size_t space = line.find(' ');
                report.values[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
            }
        }
        return report;
    }

    static std::string unavailableReason, error;
    static ProbeReport english, german;
};
std::string Win32Backend::unavailableReason, Win32Backend::error;
ProbeReport Win32Backend::english, Win32Backend::german;

TEST_F(Win32Backend, ReportsTheDisplayAndKeepsTheCursorCount) {
    EXPECT_EQ(english.values["display"], "800 600");
    EXPECT_EQ(english.values["ppi"], "96");
    EXPECT_EQ(english.values["fullColor"], "1");
    EXPECT_EQ(english.values["cursor"], "-1 0");
}

// The manifest asks for every monitor's own resolution, and a virtual
// display of one screen is one monitor at 0,0.
TEST_F(Win32Backend, ListsTheMonitorsAsAProgramAwareOfEachMonitorsResolution) {
    EXPECT_EQ(english.values["monitors"], "1");
    EXPECT_EQ(english.values["monitor0"], "0 0 800 600 96");
    constexpr int perMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE
    EXPECT_EQ(english.values["dpiAwareness"], std::to_string(perMonitorAware));
}

TEST_F(Win32Backend, ReadsTheUsersLocaleWithDaysFromSunday) {
    struct Expected {
        const char* key;
        const char* english;
        const char* german;
    } const table[] = {
        {"longMonth1", "January", "Januar"},     {"shortMonth12", "Dec", "Dez"},
        {"longDay1", "Sunday", "Sonntag"},       {"longDay2", "Monday", "Montag"},
        {"shortDay7", "Sat", "Sa."},             {"timeSeparator", ":", ":"},
        {"dateSeparator", "/", "."},             {"shortDate", "M/d/yyyy", "d.M.yyyy"},
        // Time patterns in the formatter's letters: the marker is AMPM, the hour h.
        {"shortTime", "h:mm AMPM", "hh:mm"},     {"longTime", "h:mm:ss AMPM", "hh:mm:ss"},
    };
    for (const Expected& e : table) {
        EXPECT_EQ(english.values[e.key], e.english) << e.key;
        EXPECT_EQ(german.values[e.key], e.german) << e.key;
    }
    EXPECT_EQ(english.values["am"], "AM");
    EXPECT_EQ(english.values["pm"], "PM");
}

// A clock tick draws with the same few pens, brushes and fonts each time.
TEST_F(Win32Backend, ReusesItsGdiObjectsAndDeletesThoseItLetsGo) {
    for (const char* key : {"penReused", "brushReused", "fontReused", "oldPenDeleted", "oldBrushDeleted"})
        EXPECT_EQ(english.values[key], "1") << key;
}

TEST_F(Win32Backend, MakesDialogAndChildFramesAroundTheirClientAreas) {
    EXPECT_EQ(english.values["dialogClient"], "100 80 388 203");
    EXPECT_EQ(english.values["surface"], "388 203");
    // The frame the backend tells is the one the window has.
    EXPECT_NE(english.values["dialogFrame"], "0 0 0 0");
    EXPECT_EQ(english.values["dialogFrameExtents"], english.values["dialogFrame"]);
    unsigned long dialog = std::stoul(english.values["dialogStyle"], nullptr, 16);
    unsigned long panel = std::stoul(english.values["panelStyle"], nullptr, 16);
    constexpr unsigned long popup = 0x80000000, child = 0x40000000, clipSiblings = 0x04000000,
                            clipChildren = 0x02000000, caption = 0x00C00000, sysMenu = 0x00080000,
                            thickFrame = 0x00040000, minimizeBox = 0x00020000, maximizeBox = 0x00010000;
    EXPECT_EQ(dialog & (popup | caption | sysMenu | clipChildren), popup | caption | sysMenu | clipChildren);
    EXPECT_EQ(dialog & (thickFrame | minimizeBox | maximizeBox), 0u) << "the dialog frame is not fixed";
    EXPECT_EQ(panel & (child | clipSiblings | clipChildren), child | clipSiblings | clipChildren);
    EXPECT_EQ(english.values["ownedByApplication"], "1");
    EXPECT_EQ(english.values["applicationTitle"], "Horalune - Merivane");
}

// A change of the locale is announced, one of other settings is not; Tab,
// taken by the framework, yields no character; the wheel yields no event;
// coordinates are signed; a close message to the application's window goes
// to the application; an announced change of the display that changed no
// monitor is not passed on; a window's new resolution comes with the client
// area of the rectangle suggested for it (when there is one); posted
// callbacks and timers run in order.
TEST_F(Win32Backend, TurnsWindowMessagesIntoEvents) {
    const std::vector<std::string> expected{
        "localeChanged",           "event resolution 96 none", "event resolution 192 120 90 508 293",
        "event keydown 9",         "event keydown 65",  "event mousedown 0 9 5 6", "event mousemove 0 -3 7",
        "event mouseup 1 4 8 9",   "event close",       "applicationClose",        "posted",
        "event char 97",           "tick",              "tick",                    "tick",
        "end",
    };
    EXPECT_EQ(english.loop, expected);
}

}  // namespace
}  // namespace hl
