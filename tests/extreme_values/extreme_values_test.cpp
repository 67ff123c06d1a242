// The saver window read from its definition with stored values at the ends
// of their ranges: every 32-bit value in every geometry property, extreme
// resolutions and clock times. Each row gives a definition error or a window
// that builds, covers the display, paints and ticks; the sanitizer build
// stops at any undefined arithmetic on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "saver/main_u.h"
#include "startup/register_program_classes.h"
#include "ui/application.h"
#include "ui/definition_error.h"

namespace hl {
namespace {

constexpr Size display{1024, 768};

/// One stored value changed in the saver's definition.
struct Setting {
    std::string object;    // "main" for the window itself
    std::string property;
    std::string value;     // as written in a definition
};

/// A row: the settings changed, the display's resolution, and whether the
/// definition is to be refused.
struct Row {
    std::string name;
    std::vector<Setting> settings;
    int displayPpi = 96;
    bool refused = false;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::string shippedDefinition() {
    std::ifstream in(std::string(HL_SOURCE_DIR) + "/saver/main.def");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// The definition with `s` stored: its line replaced (a list value's
/// following lines with it) or, when the object stores no such value, added
/// as the object's first setting.
std::string withSetting(const std::string& text, const Setting& s) {
    std::vector<std::string> all = lines(text);
    std::size_t object = 0;
    while (object < all.size() && all[object].find("object " + s.object + ":") == std::string::npos) ++object;
    if (object == all.size()) throw std::logic_error("no object " + s.object);
    const std::string indent = all[object].substr(0, all[object].find("object")) + "  ";
    const std::string line = indent + s.property + " = " + s.value;
    std::size_t at = object + 1;
    while (at < all.size() && all[at].rfind(indent + s.property + " = ", 0) != 0 &&
           all[at].rfind(indent + "object ", 0) != 0 && all[at] != indent.substr(2) + "end")
        ++at;
    if (at < all.size() && all[at].rfind(indent + s.property + " = ", 0) == 0) {
        std::size_t last = at;
        if (all[at].back() == '(')
            while (all[last].back() != ')') ++last;
        all.erase(all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(last) + 1);
        all.insert(all.begin() + std::ptrdiff_t(at), line);
    } else {
        all.insert(all.begin() + std::ptrdiff_t(object) + 1, line);
    }
    std::string out;
    for (const std::string& l : all) out += l + "\n";
    return out;
}

/// Builds the saver window from `text` on a headless display, lets it
/// activate, tick for a second and paint; `change` runs on the built window
/// first. Returns the definition error, or an empty text when the window ran.
std::string runSaver(const std::string& text, int displayPpi, const std::function<void(Tmain&)>& change = {}) {
    HeadlessOptions options;
    options.display = display;
    options.pixelsPerInch = displayPpi;
    HeadlessPlatform platform(options);
    TApplication application(platform);
    registerProgramClasses(application.Classes());
    Tmain* form = nullptr;
    try {
        form = application.CreateForm<Tmain>(text, "altered main.def");
    } catch (const DefinitionError& e) {
        return e.what();
    }
    if (change) change(*form);
    platform.setMessageLoopScript([&] {
        platform.advance(1100);
        EXPECT_EQ(platform.screenBounds(form->window()), (Rect{0, 0, display.width, display.height}))
            << "activation covers the display";
        const Image screen = platform.screenshot();
        EXPECT_EQ(screen.width, display.width);
        EXPECT_EQ(screen.height, display.height);
    });
    application.Run();
    return "";
}

class ExtremeValues : public ::testing::TestWithParam<Row> {};

TEST_P(ExtremeValues, GiveADefinitionErrorOrAWindowThatRuns) {
    const Row& row = GetParam();
    std::string text = shippedDefinition();
    for (const Setting& s : row.settings) text = withSetting(text, s);
    const std::string error = runSaver(text, row.displayPpi);
    if (row.refused)
        EXPECT_NE(error.find("altered main.def"), std::string::npos) << "refused, naming the definition: " << error;
    else
        EXPECT_EQ(error, "");
}

std::vector<Row> rows() {
    const std::string minimum = std::to_string(std::numeric_limits<int>::min());
    const std::string maximum = std::to_string(std::numeric_limits<int>::max());
    std::vector<Row> out;
    // Every geometry property of every control at both ends of the range.
    // Each window and the band hold the pixels of only what they can show,
    // so the largest sizes ask for no buffer of that size.
    const char* controls[] = {"GradientBand3", "ClockStatus1", "Image5", "Image1", "Label2", "Panel2", "AnalogClock1"};
    for (const char* control : controls)
        for (const char* property : {"Left", "Top", "Width", "Height"})
            for (const std::string& value : {minimum, maximum}) {
                out.push_back({std::string(control) + property + (value == minimum ? "Min" : "Max"),
                               {{control, property, value}}});
            }
    // Position and size together: the largest size from either end.
    for (const char* control : {"ClockStatus1", "Image5", "Label2"})
        for (const std::string& start : {minimum, maximum}) {
            const std::string end = start == minimum ? "Min" : "Max";
            out.push_back({control + std::string("LeftWidth") + end,
                           {{control, "Left", start}, {control, "Width", maximum}}});
            out.push_back({control + std::string("TopHeight") + end,
                           {{control, "Top", start}, {control, "Height", maximum}}});
        }
    for (const std::string& value : {minimum, maximum}) {
        const std::string end = value == minimum ? "Min" : "Max";
        out.push_back({"FormLeft" + end, {{"main", "Left", value}}});
        out.push_back({"FormTop" + end, {{"main", "Top", value}}});
        // A design size is never negative: the reader refuses one.
        out.push_back({"FormDesignSize" + end, {{"main", "DesignSize", "(" + value + " " + value + ")"}}, 96,
                       value == minimum});
        out.push_back({"FormTextHeight" + end, {{"main", "TextHeight", value}}, 120});
    }
    for (const std::string& value : {minimum, maximum}) {
        const std::string end = value == minimum ? "Min" : "Max";
        out.push_back({"FormClientWidth" + end, {{"main", "ClientWidth", value}}});
        out.push_back({"FormClientHeight" + end, {{"main", "ClientHeight", value}}});
    }
    out.push_back({"BeyondThirtyTwoBits", {{"Image1", "Left", "2147483648"}}, 96, true});
    // Resolutions: scaled by the bounded factor.
    out.push_back({"StoredAtOnePixelPerInch", {{"main", "PixelsPerInch", "1"}}});
    out.push_back({"StoredAtTenThousandPixelsPerInch", {{"main", "PixelsPerInch", "10000"}}});
    out.push_back({"DisplayAt960PixelsPerInch", {}, 960});
    // Clock times, frozen so that the hands show them; 1e999 is infinity.
    for (const char* time : {"1e12", "1e308", "-1e308", "1e999", "-1e999"}) {
        std::string name = std::string("TimeSet") + time;
        for (char& c : name)
            if (c == '-') c = 'N';
        out.push_back({name, {{"AnalogClock1", "TimeSet", time}, {"AnalogClock1", "ClockEnabled", "False"}}});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(SaverDefinition, ExtremeValues, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(ExtremeValues, TimeSetNotANumberFreezesTheClockAtSomeTime) {
    const std::string error = runSaver(shippedDefinition(), 96, [](Tmain& form) {
        form.AnalogClock1->SetClockEnabled(false);
        form.AnalogClock1->SetTimeSet(std::numeric_limits<double>::quiet_NaN());
    });
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace hl
