// The saver on Wayland layouts that overlap or change under it: outputs
// mirrored or one inside another on headless sway, a scale changed while
// the pointer rests, and the primary output unplugged from a sway nested in
// headless sway (its outputs are windows of the parent's; closing one
// unplugs it).
#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e_wayland/headless_saver.h"
#include "tests/e2e_wayland/sway_session.h"
#include "tests/support/wait_until.h"

namespace hl::e2e {
namespace {

using namespace std::chrono_literals;

constexpr Rgb kGround{255, 234, 245};
constexpr auto kCaptureStep = 100ms;

/// True when the output shows the saver's ground at its four corners'
/// top rows (the band lies along the bottom): the window covers it whole.
bool coveredWhole(SwaySession& sway, const std::string& output) {
    const Image shown = sway.captureAlone(output);
    if (shown.width < 2 || shown.height < 2) return false;
    return shown.at(0, 0) == kGround && shown.at(shown.width - 1, 0) == kGround &&
           shown.at(0, shown.height / 2) == kGround && shown.at(shown.width - 1, shown.height / 2) == kGround;
}

/// The layer surfaces the program asked for, by the wl_output each covers,
/// as its protocol log (WAYLAND_DEBUG) tells them.
std::map<std::string, int> layerSurfacesByOutput(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::map<std::string, int> counted;
    const std::regex request(R"(-> zwlr_layer_shell_v1@\d+\.get_layer_surface\([^)]*(wl_output@\d+))");
    for (std::string line; std::getline(in, line);) {
        std::smatch found;
        if (std::regex_search(line, found, request)) ++counted[found[1]];
    }
    return counted;
}

TEST(WaylandOutputs, MirroredOrNestedOutputsGetASaverEach) {
    struct Case {
        const char* name;
        std::vector<SwayOutput> outputs;
    };
    const Case cases[] = {
        {"mirrored", {{{1920, 1080}, {0, 0}}, {{1280, 1024}, {0, 0}}}},
        {"one inside the other", {{{1920, 1080}, {0, 0}}, {{1024, 768}, {200, 100}}}},
    };
    for (const Case& c : cases) {
        SwaySession sway(c.outputs);
        ASSERT_EQ(sway.failure(), "") << c.name;
        auto run = sway.start({sway.program(), "/s"}, "horalune.log", {{"WAYLAND_DEBUG", "1"}});
        EXPECT_TRUE(waitUntil([&] { return coveredWhole(sway, "HEADLESS-1") && coveredWhole(sway, "HEADLESS-2"); },
                              20s, kCaptureStep))
            << c.name << ": not every output shows the saver";
        pause(500ms);
        const std::map<std::string, int> surfaces = layerSurfacesByOutput(sway.folder() / "horalune.log");
        EXPECT_EQ(surfaces.size(), 2u) << c.name << ": layer surfaces on " << surfaces.size() << " outputs";
        for (const auto& [output, count] : surfaces) EXPECT_EQ(count, 1) << c.name << ": " << output;
        for (std::size_t i = 0; i < c.outputs.size(); ++i) {
            const std::string output = "HEADLESS-" + std::to_string(i + 1);
            const Image shown = sway.captureAlone(output);
            EXPECT_EQ(differingPixels(shown, headlessSaver(c.outputs[i].size)), 0)
                << c.name << ": " << output << " differs from the headless saver of its size";
        }
        ASSERT_TRUE(sway.type("a"));
        EXPECT_EQ(run->wait(5000), 0) << c.name;
    }
}

TEST(WaylandOutputs, AScaleChangedUnderAPointerAtRestIsNoMove) {
    struct Case {
        const char* name;
        Point resting;  // in the layout, at scale 1
    };
    const Case cases[] = {{"on the ground", {60, 60}}, {"on the date line", {400, 30}}};
    for (const Case& c : cases) {
        SwaySession sway({{{1920, 1080}, {0, 0}}, {{1280, 1024}, {1920, 0}}});
        ASSERT_EQ(sway.failure(), "") << c.name;
        ASSERT_TRUE(sway.movePointer(c.resting));
        auto run = sway.start({sway.program(), "/s"}, "horalune.log");
        ASSERT_TRUE(waitUntil([&] { return coveredWhole(sway, "HEADLESS-1"); }, 20s, kCaptureStep)) << c.name;
        // Twice to scale 2 and back, over three seconds.
        for (const char* scale : {"2", "1", "2", "1"}) {
            ASSERT_TRUE(sway.swaymsg({"output", "HEADLESS-1", "scale", scale})) << c.name;
            pause(750ms);
        }
        EXPECT_TRUE(run->running()) << c.name << ": the saver ended with no input";
        ASSERT_TRUE(sway.movePointer({c.resting.x + 20, c.resting.y + 20}));
        EXPECT_EQ(run->wait(5000), 0) << c.name << ": a move of 20 pixels did not end the saver";
    }
}

/// A headless sway of one output, and a sway of two outputs nested in it.
class UnpluggedOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = std::make_unique<SwaySession>(std::vector<SwayOutput>{{{1920, 1080}, {0, 0}}});
        ASSERT_EQ(m_parent->failure(), "");
        m_nested = std::make_unique<SwaySession>(*m_parent, 2);
        ASSERT_EQ(m_nested->failure(), "");
    }

    SwaySession& nested() { return *m_nested; }

    /// Starts the program on the nested sway and waits until both outputs
    /// show it, then unplugs the primary (WL-1, at the layout's origin).
    std::unique_ptr<ChildProcess> startThenUnplugThePrimary(const std::string& mode) {
        auto run = nested().start({nested().program(), mode}, "horalune.log");
        EXPECT_TRUE(waitUntil([&] { return coveredWhole(nested(), "WL-1") && coveredWhole(nested(), "WL-2"); }, 20s,
                              kCaptureStep))
            << "the saver does not cover both outputs";
        EXPECT_TRUE(nested().unplug("WL-1"));
        return run;
    }

    /// The remaining output shows the saver within a second, and still
    /// does half a second later, while the program runs on.
    void expectTheOtherOutputCovered(ChildProcess& run) {
        EXPECT_TRUE(waitUntil([&] { return coveredWhole(nested(), "WL-2"); }, 1s, kCaptureStep))
            << "the remaining output is not covered within a second";
        pause(500ms);
        EXPECT_TRUE(coveredWhole(nested(), "WL-2"));
        EXPECT_TRUE(run.running());
    }

private:
    std::unique_ptr<SwaySession> m_parent;
    std::unique_ptr<SwaySession> m_nested;
};

/// How the user ends the saver once the primary output went.
enum class Ending { Key, Click, Move };

class UnpluggedOutputInputTest : public UnpluggedOutputTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(UnpluggedOutputInputTest, TheOtherOutputStaysCoveredAndInputEndsTheSaver) {
    auto run = startThenUnplugThePrimary("/s");
    expectTheOtherOutputCovered(*run);
    // The compositor keeps the pointer on the output that stays.
    switch (GetParam()) {
        case Ending::Key: ASSERT_TRUE(nested().type("a")); break;
        case Ending::Click: nested().click(); break;
        case Ending::Move: ASSERT_TRUE(nested().nudgePointer(20, 20)); break;
    }
    EXPECT_EQ(run->wait(5000), 0) << "the input did not end the saver";
}

std::string endingName(const ::testing::TestParamInfo<Ending>& info) {
    const char* const names[] = {"Key", "Click", "Move"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Endings, UnpluggedOutputInputTest,
                         ::testing::Values(Ending::Key, Ending::Click, Ending::Move), endingName);

TEST_F(UnpluggedOutputTest, AsWallpaperTheOtherOutputKeepsItsBackground) {
    auto run = startThenUnplugThePrimary("-root");
    expectTheOtherOutputCovered(*run);
    kill(run->pid(), SIGTERM);
    EXPECT_EQ(run->wait(5000), 0);
}

}  // namespace
}  // namespace hl::e2e
