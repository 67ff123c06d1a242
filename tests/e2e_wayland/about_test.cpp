// The about window on a real Wayland compositor: an xdg_toplevel of its
// design size that the compositor frames, ended by its CLOSE button and by
// the compositor's close request.
#include <chrono>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e_wayland/sway_session.h"

namespace hl::e2e {
namespace {

using namespace std::chrono_literals;

constexpr Size kDesign{388, 203};
constexpr Point kClose{280 + 89 / 2, 168 + 22 / 2};

/// The window's client area on the layout as sway's tree tells it, empty
/// while the tree holds no window of ours.
Rect clientArea(const std::string& tree) {
    const std::size_t ours = tree.find("\"app_id\": \"horalune\"");
    if (ours == std::string::npos) return Rect{};
    // The node's rectangles come before its application id.
    const auto rectBefore = [&](const std::string& key) {
        const std::size_t at = tree.rfind("\"" + key + "\": {", ours);
        if (at == std::string::npos) return Rect{};
        static const std::regex numbers(
            R"("x": (-?\d+),\s*"y": (-?\d+),\s*"width": (\d+),\s*"height": (\d+))");
        std::smatch m;
        const std::string rest = tree.substr(at);
        if (!std::regex_search(rest, m, numbers)) return Rect{};
        return Rect::fromBounds(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]));
    };
    // The frame's sides are as wide as the window lies in from its left;
    // the client area sits on the bottom side (sway may count the title
    // bar into the frame without saying so in window_rect).
    const Rect outer = rectBefore("rect");
    const Rect window = rectBefore("window_rect");
    const int border = window.left;
    return Rect::fromBounds(outer.left + border, outer.bottom - border - window.height(), window.width(),
                            window.height());
}

class WaylandAboutTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sway = std::make_unique<SwaySession>(std::vector<SwayOutput>{{{1280, 1024}, {0, 0}}});
        ASSERT_EQ(m_sway->failure(), "");
        m_run = m_sway->start({m_sway->program(), "/c"}, "horalune.log");
        const auto end = std::chrono::steady_clock::now() + 20s;
        while ((m_area = clientArea(m_sway->query({"-t", "get_tree"}))).isEmpty()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "the about window did not show within twenty seconds";
            std::this_thread::sleep_for(100ms);
        }
    }

    void expectClosed(const char* after) {
        const std::optional<int> code = m_run->wait(5000);
        ASSERT_TRUE(code.has_value()) << "the about window did not close within five seconds after " << after;
        EXPECT_EQ(*code, 0);
    }

    std::unique_ptr<SwaySession> m_sway;
    std::unique_ptr<ChildProcess> m_run;
    Rect m_area;
};

TEST_F(WaylandAboutTest, ShowsAtItsDesignSizeAndClosesOnClose) {
    EXPECT_EQ(m_area.width(), kDesign.width);
    EXPECT_EQ(m_area.height(), kDesign.height);
    ASSERT_TRUE(m_sway->movePointer({m_area.left + kClose.x, m_area.top + kClose.y}));
    std::this_thread::sleep_for(300ms);
    m_sway->click();
    expectClosed("a click on CLOSE");
}

TEST_F(WaylandAboutTest, TheCompositorsCloseRequestEndsIt) {
    ASSERT_TRUE(m_sway->swaymsg({"[app_id=horalune]", "kill"}));
    expectClosed("the compositor's close request");
}

}  // namespace
}  // namespace hl::e2e
