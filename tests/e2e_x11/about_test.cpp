// The about window on a real X server, without a window manager (its size,
// place and title, and the two ways it closes) and under one, centred with
// the frame the window manager gives it.
#include "tests/e2e_x11/x11_fixture.h"
#include "tests/support/test_printers.h"

namespace hl::e2e {
namespace {

constexpr int kClientWidth = 388;
constexpr int kClientHeight = 203;
// The CLOSE button's centre and a point off it, in client coordinates.
constexpr int kCloseX = 280 + 89 / 2, kCloseY = 168 + 22 / 2;
// Left of the button, whose left edge is at x = 280, yet still inside the 388 x 203 client area.
constexpr int kOffButtonX = 200, kOffButtonY = 195;
constexpr Rgb kWindowColor{236, 255, 245};
constexpr Rgb kStripColor{162, 230, 167};

// Keeps the program's process, window and place for one test. startAbout must succeed before the
// other helpers are used: expectClosed dereferences m_run, and clickAt adds its client coordinates
// to m_place.
class AboutTest : public X11Fixture {
protected:
    /// Starts the program and waits for the about window to show its colours.
    void startAbout(const std::vector<std::string>& arguments) {
        m_run = startProgram(arguments);
        const std::optional<Window> window = client().waitForMappedWindow(5s);
        ASSERT_TRUE(window.has_value()) << "no window was mapped";
        m_window = *window;
        // Read once and reused for the later clicks, which holds while the window stays where it
        // was mapped.
        m_place = client().bounds(m_window);
        // A mapped window may not be painted yet, so two points are polled until both match in the
        // same pass, one on the ground and one on the strip.
        const bool painted = waitUntil(
            [this] {
                return client().pixel({m_place.left + 375, m_place.top + 100}) == kWindowColor &&
                       client().pixel({m_place.left + 20, m_place.top + 100}) == kStripColor;
            },
            1s);
        ASSERT_TRUE(painted) << "the about window's ground and strip did not appear";
    }

    void clickAt(int x, int y) {
        client().moveTo({m_place.left + x, m_place.top + y});
        client().click(Button1);
    }

    void expectClosed(const char* after) {
        // No value means the program is still running after 1000 ms, so that is checked before the
        // exit code is read.
        const std::optional<int> code = m_run->wait(1000);
        ASSERT_TRUE(code.has_value()) << "the about window did not close within a second after " << after;
        EXPECT_EQ(*code, 0);
    }

    ChildProcess& run() { return *m_run; }
    Window window() const { return m_window; }
    const Rect& place() const { return m_place; }

private:
    std::unique_ptr<ChildProcess> m_run;
    Window m_window = 0;
    Rect m_place;
};

// The parameter is the program's argument list; each list must lead to the same window and the
// same behaviour.
class AboutModeTest : public AboutTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(AboutModeTest, ShowsTheCentredFixedWindowAndClosesOnlyOnAClickOnClose) {
    // A failed ASSERT inside a helper returns only from that helper, so this macro is what ends
    // the test before an unset window is used.
    ASSERT_NO_FATAL_FAILURE(startAbout(GetParam()));
    EXPECT_EQ(place().width(), kClientWidth);
    EXPECT_EQ(place().height(), kClientHeight);
    EXPECT_EQ(place().left, (kScreenWidth - kClientWidth) / 2);
    // The division rounds down: on a screen 1024 pixels high the top would be (1024 - 203) / 2 =
    // 410, leaving 411 pixels below.
    EXPECT_EQ(place().top, (kScreenHeight - kClientHeight) / 2);
    EXPECT_EQ(client().title(window()), "Horalune");

    // The pointer leaves the button between press and release, which tells a full click from a
    // bare press.
    client().moveTo({place().left + kCloseX, place().top + kCloseY});
    client().press(Button1);
    client().moveTo({place().left + kOffButtonX, place().top + kOffButtonY});
    client().release(Button1);
    settle();
    EXPECT_TRUE(run().running()) << "a press on CLOSE released off it closed the window";

    // The same button must still work after the abandoned press.
    clickAt(kCloseX, kCloseY);
    expectClosed("a click on CLOSE");
}

INSTANTIATE_TEST_SUITE_P(ConfigureRequests, AboutModeTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"/c"},
                                           std::vector<std::string>{"/c:1234"}));

TEST_F(AboutTest, TheWindowManagersCloseRequestEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(startAbout({}));
    client().sendDeleteWindow(window());
    expectClosed("WM_DELETE_WINDOW");
}

/// The about window under openbox, a window manager that tells the frames
/// it draws (_NET_FRAME_EXTENTS).
class AboutUnderWindowManagerTest : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here.
        if (IsSkipped()) return;
        ASSERT_TRUE(programInPath("openbox")) << "openbox is not installed (scripts/setup installs it)";
        m_windowManager = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                         std::map<std::string, std::string>{{"DISPLAY", display()}},
                                                         "", "");
        const bool running =
            waitUntil([this] { return !client().property32(0, "_NET_SUPPORTING_WM_CHECK").empty(); }, 5s);
        ASSERT_TRUE(running) << "openbox did not start";
        // openbox names its check window before it takes the root window's
        // requests: a window mapped, or a frame asked for, in between is
        // never seen. It serves once it frames a window mapped afresh.
        bool serving = false;
        // Each try maps a new window, since one mapped too early is not framed later. Twenty tries
        // of up to 250 ms give openbox about 5 s.
        for (int attempt = 0; attempt < 20 && !serving; ++attempt) {
            const unsigned long probe = client().mapBlackWindow(Rect{0, 0, 20, 20});
            serving = waitUntil([&] { return client().property32(probe, "_NET_FRAME_EXTENTS").size() == 4; }, 250ms);
            client().destroyWindow(probe);
        }
        ASSERT_TRUE(serving) << "openbox did not frame a window";
    }

private:
    // As a member of the derived class it is destroyed before the X11Fixture base.
    std::unique_ptr<ChildProcess> m_windowManager;
};

TEST_F(AboutUnderWindowManagerTest, TheFramedWindowIsCentred) {
    const std::unique_ptr<ChildProcess> run = startProgram({"/c"});
    std::optional<unsigned long> window;
    // The lambda also stores what it finds, so window holds the id once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (window = client().findClientWindow("Horalune")).has_value(); }, 5s))
        << "the about window did not appear";
    Rect place;
    const bool painted = waitUntil(
        [&] {
            // Read again on each poll, as the window manager may move the window while framing it;
            // place keeps the reading at which the colours matched.
            place = client().bounds(*window);
            return client().pixel({place.left + 375, place.top + 100}) == kWindowColor &&
                   client().pixel({place.left + 20, place.top + 100}) == kStripColor;
        },
        2s);
    ASSERT_TRUE(painted) << "the about window's ground and strip did not appear";

    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    const std::vector<long> extents = client().property32(*window, "_NET_FRAME_EXTENTS");
    // The four values are indexed below, so a missing or short property must end the test here.
    ASSERT_EQ(extents.size(), 4u);
    const int left = int(extents[0]), right = int(extents[1]), top = int(extents[2]), bottom = int(extents[3]);
    EXPECT_GT(top, 0) << "openbox gave the dialog no title bar";
    // The frame as a whole is centred, not the client area. With extents 1, 1, 20, 5 the outer
    // size is 390 x 228; on a 1280 x 1024 screen the frame would start at 445, 398 and the client
    // area at 446, 418.
    const int outerWidth = left + kClientWidth + right, outerHeight = top + kClientHeight + bottom;
    const Rect outer = Rect::fromBounds((kScreenWidth - outerWidth) / 2, (kScreenHeight - outerHeight) / 2,
                                        outerWidth, outerHeight);
    EXPECT_EQ(client().frameBounds(*window), outer);
    EXPECT_EQ(place, Rect::fromBounds(outer.left + left, outer.top + top, kClientWidth, kClientHeight));

    client().moveTo({place.left + kCloseX, place.top + kCloseY});
    client().click(Button1);
    const std::optional<int> code = run->wait(1000);
    ASSERT_TRUE(code.has_value()) << "the about window did not close within a second after a click on CLOSE";
    EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace hl::e2e
