/*
 * Drives the headless platform the way an application and its user would, and checks what comes
 * back. Windows report their events to a LoggingWindow, which appends a line of text to a log
 * shared by the test's windows; the tests empty that log and compare it whole, so order counts as
 * much as content. Showing, focusing and resizing report at once, while paints and posted messages
 * wait until the platform runs its pending work. Time moves when a test advances the virtual
 * clock, and screenshots and held areas show what the paints left behind.
 */
#include "platform/headless/headless_platform.h"

#include "platform/headless/headless_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

std::string str(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
// The four edges, not a position and a size: a 100 x 50 window's whole area reads 0,0,100,50.
std::string str(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A window's events, logged as text; a paint fills the dirty rectangle with
// the window's colour.
class LoggingWindow : public WindowEvents {
public:
    // The log is kept by reference, so it must outlive this object. The name heads each logged
    // line and is also the window's title.
    LoggingWindow(std::string name, std::vector<std::string>& log, Rgb color) : m_name(std::move(name)), m_log(log), m_color(color) {}

    // Separate from the constructor because the platform takes this object as the receiver of the
    // window's events. The window starts hidden, and a child's bounds are in its parent's client
    // coordinates. The caller owns the window through the member it is stored in.
    void create(HeadlessPlatform& platform, WindowParams::Frame frame, Rect bounds, NativeWindow* parent = nullptr) {
        WindowParams params;
        params.frame = frame;
        params.bounds = bounds;
        params.title = m_name;
        window = platform.createWindow(params, parent, *this);
    }

    // Filling just the dirty rectangle lets a test tell from a pixel's colour which window painted
    // there last. The rectangle and the surface are both in the window's own coordinates, and the
    // window must already be stored.
    void nativePaint(const Rect& dirty) override {
        log("paint " + str(dirty));
        window->surface().fillRect(dirty, m_color);
    }
    void nativeResized(Size s) override { log("resized " + std::to_string(s.width) + "x" + std::to_string(s.height)); }
    // The button is logged as its number, 0 for left and 1 for right. The shift state carries held
    // buttons along with keys, so a left press with Shift reads 9: 8 for the button and 1 for the
    // key.
    void nativeMouseDown(MouseButton b, unsigned shift, Point at) override {
        log("down " + std::to_string(int(b)) + " " + std::to_string(shift) + " " + str(at));
    }
    void nativeMouseUp(MouseButton b, unsigned shift, Point at) override {
        log("up " + std::to_string(int(b)) + " " + std::to_string(shift) + " " + str(at));
    }
    void nativeMouseMove(unsigned shift, Point at) override { log("move " + std::to_string(shift) + " " + str(at)); }
    void nativeMouseLeave() override { log("leave"); }
    // Returning true takes the key, and the platform then sends no character for it. Tab is the
    // one key taken here, so tests can see both outcomes.
    bool nativeKeyDown(int key, unsigned shift) override {
        log("keydown " + std::to_string(key) + " " + std::to_string(shift));
        return key == VK_TAB;
    }
    void nativeKeyUp(int key, unsigned) override { log("keyup " + std::to_string(key)); }
    void nativeKeyPress(char16_t ch) override { log("char " + std::to_string(int(ch))); }
    void nativeFocus(bool gained) override { log(gained ? "focus" : "unfocus"); }
    void nativeCloseRequest() override { log("close"); }

    std::unique_ptr<NativeWindow> window;

private:
    void log(const std::string& s) { m_log.push_back(m_name + ": " + s); }
    std::string m_name;
    std::vector<std::string>& m_log;
    Rgb m_color;
};

constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, grey{128, 128, 128};

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // Hands over the lines and leaves the log empty, so each check covers what happened since the
    // last take. Called for its effect alone, it drops the events of a test's setup.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    // Declared before the platform and so destroyed after it. Posted closures held by the platform
    // refer to this log.
    std::vector<std::string> log;
    HeadlessPlatform platform;
};

TEST_F(HeadlessPlatformTest, TimersFireInTimeOrderOnTheVirtualClock) {
    std::vector<std::string> ticks;
    auto at = [&](const char* name) { return [&, name] { ticks.push_back(name + std::to_string(platform.elapsed())); }; };
    platform.startTimer(500, at("a"));
    const TimerId b = platform.startTimer(100, at("b"));
    platform.startTimer(0, at("c"));  // runs at the 10 ms minimum
    platform.advance(99);
    EXPECT_EQ(ticks.size(), 9u);  // c at 10 .. 90
    ticks.clear();
    // c is the third timer started, and ids count up from 1. It is stopped at 99 ms, before its
    // tick at 100.
    platform.stopTimer(3);
    platform.advance(401);
    // The clock goes from 99 to 500, and a timer due exactly at the end still fires. a and b both
    // fall due at 500; a, started first, goes first.
    EXPECT_EQ(ticks, (std::vector<std::string>{"b100", "b200", "b300", "b400", "a500", "b500"}));
    EXPECT_EQ(platform.elapsed(), 500u);
    ticks.clear();
    platform.stopTimer(b);
    platform.advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::string>{"a1000", "a1500"}));
}

TEST_F(HeadlessPlatformTest, ATickMayStopItsOwnTimerAndStartAnother) {
    std::vector<std::uint64_t> ticks;
    TimerId first = 0;
    // The closure takes first by reference, as the id is not known until startTimer returns. It
    // goes on using its captures after stopping its own timer, so the platform must keep a running
    // callback alive until it returns.
    first = platform.startTimer(100, [&] {
        ticks.push_back(platform.elapsed());
        platform.stopTimer(first);
        platform.startTimer(30, [&] { ticks.push_back(platform.elapsed()); });
    });
    platform.advance(170);
    // Inside a tick the clock reads the tick's due time, 100, not the 170 being advanced to. The
    // new timer counts from there: 130, 160, and then 190, which is out of reach.
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{100, 130, 160}));
}

TEST(HeadlessClock, LocalTimeIsTheStartPlusTheVirtualTime) {
    HeadlessOptions options;
    options.start = SystemTime{2004, 2, 28, 23, 59, 59, 900};
    HeadlessPlatform platform(options);
    EXPECT_EQ(platform.localTime(), options.start);
    platform.advance(150);
    // 59.900 s plus 150 ms carries through every field up to the day, and 2004 is a leap year, so
    // the day is 29 February. One more day of 86,400,000 ms reaches 1 March.
    EXPECT_EQ(platform.localTime(), (SystemTime{2004, 2, 29, 0, 0, 0, 50}));
    platform.advance(86'400'000);
    EXPECT_EQ(platform.localTime(), (SystemTime{2004, 3, 1, 0, 0, 0, 50}));
}

TEST_F(HeadlessPlatformTest, PostedMessagesComeBeforeCoalescedPaints) {
    LoggingWindow w("w", log, red);
    w.create(platform, WindowParams::Frame::None, Rect{10, 10, 110, 60});
    w.window->invalidate(Rect{0, 0, 5, 5});
    platform.processPending();
    EXPECT_TRUE(take().empty()) << "a hidden window is not painted";
    w.window->show();
    platform.post([&] { log.push_back("posted"); });
    w.window->invalidate(Rect{0, 0, 5, 5});
    // Focus arrives during show itself, while the posted message and the paint are still waiting.
    EXPECT_EQ(take(), (std::vector<std::string>{"w: focus"}));
    platform.processPending();
    // Showing makes the whole 100 x 50 window dirty, which swallows the small rectangle, so one
    // paint covers both.
    EXPECT_EQ(take(), (std::vector<std::string>{"posted", "w: paint 0,0,100,50"}));
    w.window->invalidate(Rect{2, 3, 4, 5});
    w.window->invalidate(Rect{10, 1, 20, 2});
    w.window->invalidate(Rect{90, 40, 200, 200});
    platform.processPending();
    // The three rectangles become one bounding box, 2,1 to 200,200, cut to the window's 100 x 50.
    // The area between them is painted as well.
    EXPECT_EQ(take(), (std::vector<std::string>{"w: paint 2,1,100,50"}));
}

TEST_F(HeadlessPlatformTest, ResizingKeepsTheSurfaceAndRepaintsTheWindow) {
    LoggingWindow w("w", log, red);
    w.create(platform, WindowParams::Frame::None, Rect{0, 0, 40, 30});
    Surface& surface = w.window->surface();
    w.window->show();
    platform.processPending();
    take();
    w.window->setBounds(Rect{5, 6, 45, 36});  // a move alone
    w.window->setBounds(Rect{0, 0, 60, 30});
    // A caller may keep its reference to the surface across a resize. The move before it kept the
    // size at 40 x 30, so the log holds a single resize.
    EXPECT_EQ(&w.window->surface(), &surface);
    EXPECT_EQ(surface.size(), (Size{60, 30}));
    EXPECT_EQ(take(), (std::vector<std::string>{"w: resized 60x30"}));
    platform.processPending();
    EXPECT_EQ(take(), (std::vector<std::string>{"w: paint 0,0,60,30"}));
}

TEST_F(HeadlessPlatformTest, TheScreenComposesWindowsInZOrderWithChildrenClipped) {
    LoggingWindow back("back", log, red), front("front", log, green), child("child", log, blue);
    back.create(platform, WindowParams::Frame::None, Rect{0, 0, 100, 100});
    front.create(platform, WindowParams::Frame::Dialog, Rect{50, 50, 150, 150});
    // In screen coordinates the child spans 130,40 to 180,90, while its parent ends at x = 150 and
    // starts at y = 50. The part at 130 to 150 by 50 to 90 is what can show.
    child.create(platform, WindowParams::Frame::Child, Rect{80, -10, 130, 40}, front.window.get());
    child.window->show();
    back.window->setTopMost(true);
    back.window->show();
    front.window->show();  // shown later, but below the topmost window
    platform.processPending();

    const Image screen = platform.screenshot();
    ASSERT_EQ(screen.size(), (Size{1024, 768}));
    EXPECT_EQ(screen.at(60, 60), red);        // the topmost window covers the other
    EXPECT_EQ(screen.at(120, 60), green);
    EXPECT_EQ(screen.at(140, 80), blue);      // the child inside its parent
    EXPECT_EQ(screen.at(155, 80), classicSystemColor(1)) << "the child is clipped to its parent";
    EXPECT_EQ(platform.screenBounds(*child.window), (Rect{130, 40, 180, 90}));

    // Unlike the screenshot, this leaves out other top-level windows: client point 10,10 is screen
    // point 60,60, which is red on the screen but green here. The window's children are included.
    const Image client = platform.clientImage(*front.window);
    ASSERT_EQ(client.size(), (Size{100, 100}));
    EXPECT_EQ(client.at(10, 10), green) << "the client image holds the window alone";
    EXPECT_EQ(client.at(90, 5), blue);

    const auto shown = platform.shownWindows();
    // Front-most first, with top-level windows alone: the child is shown but not listed.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], back.window.get());
    EXPECT_TRUE(platform.isTopMost(*back.window));
    EXPECT_FALSE(platform.isTopMost(*front.window));
}

TEST_F(HeadlessPlatformTest, AWindowHoldsOnlyWhatItCanShowAndFollowsMoves) {
    // Far larger than the display: holding the whole client area would not fit in memory.
    LoggingWindow top("top", log, red), child("child", log, blue);
    top.create(platform, WindowParams::Frame::None, Rect{-100, -50, 1000000000, 1000000000});
    child.create(platform, WindowParams::Frame::Child, Rect{150, 100, 900000000, 900000000}, top.window.get());
    child.window->show();
    top.window->show();
    platform.processPending();
    const auto held = [](const LoggingWindow& w) {
        return static_cast<HeadlessWindow&>(*w.window).raster().area();
    };
    // The held area is the part on the 1024 x 768 display, in the window's own coordinates. The
    // top window starts at -100,-50, so it holds 100 to 1124 by 50 to 818. The child starts at
    // screen point 50,50 and holds 974 x 718.
    EXPECT_EQ(held(top), (Rect{100, 50, 1124, 818}));
    EXPECT_EQ(held(child), (Rect{0, 0, 974, 718}));
    Image screen = platform.screenshot();
    EXPECT_EQ(screen.at(49, 49), red);
    EXPECT_EQ(screen.at(50, 50), blue);
    EXPECT_EQ(screen.at(1023, 767), blue);

    // Moved to the display's far corner the child falls outside it; back,
    // the child is whole again.
    top.window->setBounds(Rect{900, 700, 1000001000, 1000000750});
    platform.processPending();
    // The size is unchanged, so this is a move alone, and still the held area must be worked out
    // again. From 900,700 just 124 x 68 pixels are left on the display, and the child, now at
    // 1150,850, has none.
    EXPECT_EQ(held(top), (Rect{0, 0, 124, 68}));
    EXPECT_TRUE(held(child).isEmpty());
    screen = platform.screenshot();
    EXPECT_EQ(screen.at(899, 699), classicSystemColor(1));
    EXPECT_EQ(screen.at(1023, 767), red);
    top.window->setBounds(Rect{-100, -50, 1000000000, 1000000000});
    platform.processPending();
    EXPECT_EQ(held(child), (Rect{0, 0, 974, 718}));
    EXPECT_EQ(platform.screenshot().at(50, 50), blue);
}

// A window and its child windows share one block of pixels: a window's
// paint leaves alone what the windows above it show (its children, later
// siblings), and what a hidden or moved child no longer covers is painted
// again by the windows beneath.
TEST_F(HeadlessPlatformTest, WindowsBeneathPaintWhatAChildNoLongerCovers) {
    LoggingWindow top("top", log, red), lower("lower", log, green), upper("upper", log, blue);
    top.create(platform, WindowParams::Frame::None, Rect{0, 0, 300, 200});
    lower.create(platform, WindowParams::Frame::Child, Rect{20, 20, 120, 120}, top.window.get());
    upper.create(platform, WindowParams::Frame::Child, Rect{100, 60, 200, 160}, top.window.get());
    for (auto* w : {&top, &lower, &upper}) w->window->show();
    platform.processPending();
    // The lower child paints all of itself again after the upper one.
    lower.window->invalidate(Rect{0, 0, 100, 100});
    top.window->invalidate(Rect{0, 0, 300, 200});
    platform.processPending();
    Image screen = platform.screenshot();
    EXPECT_EQ(screen.at(110, 70), blue) << "the later sibling stays above";
    EXPECT_EQ(screen.at(30, 30), green);
    EXPECT_EQ(screen.at(150, 150), blue) << "the parent leaves its children alone";
    EXPECT_EQ(screen.at(250, 30), red);

    take();
    upper.window->hide();
    platform.processPending();
    // The parent paints first, then the child above it. Both paint the place the hidden window
    // left, each in its own coordinates: the lower child starts at 20,20, so 100,60 becomes 80,40,
    // and its own edge ends the rectangle at 100,100.
    EXPECT_EQ(take(), (std::vector<std::string>{"top: paint 100,60,200,160", "lower: paint 80,40,100,100"}));
    screen = platform.screenshot();
    EXPECT_EQ(screen.at(110, 70), green);
    EXPECT_EQ(screen.at(150, 150), red);

    lower.window->setBounds(Rect{150, 20, 250, 120});
    platform.processPending();
    screen = platform.screenshot();
    EXPECT_EQ(screen.at(30, 30), red) << "the old place is the parent's again";
    EXPECT_EQ(screen.at(160, 30), green);
}

TEST_F(HeadlessPlatformTest, PointerEventsGoToTheChildUnderThePointerOrToTheCapture) {
    LoggingWindow top("top", log, red), child("child", log, blue);
    top.create(platform, WindowParams::Frame::None, Rect{100, 100, 300, 300});
    child.create(platform, WindowParams::Frame::Child, Rect{50, 50, 100, 100}, top.window.get());
    child.window->show();
    top.window->show();
    platform.processPending();
    take();

    platform.mouseMove(Point{120, 130});
    platform.mouseMove(Point{160, 170});
    platform.mouseDown(MouseButton::Left, Point{161, 170}, ssShift);
    // With the capture the child gets the move and the release at 400,400 although the pointer is
    // outside it, as 250,250 from its corner at 150,150. It is still told that the pointer left.
    child.window->setCapture(true);
    platform.mouseMove(Point{400, 400});
    platform.mouseUp(MouseButton::Left, Point{400, 400});
    child.window->setCapture(false);
    platform.mouseDown(MouseButton::Right, Point{100, 100});
    // The right button is still down from the press before, but a held button is no capture: the
    // top window is told of the leave and gets no move.
    platform.mouseMove(Point{500, 500});  // over no window
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "top: move 0 20,30",
                          "top: leave",
                          "child: move 0 10,20",
                          "child: down 0 9 11,20",
                          "child: leave",
                          "child: move 8 250,250",
                          "child: up 0 0 250,250",
                          "top: down 1 16 0,0",
                          "top: leave",
                      }));
}

TEST_F(HeadlessPlatformTest, ThePointerFindsTheFrontMostShownWindowDepthFirst) {
    LoggingWindow top("top", log, red), a("a", log, green), b("b", log, blue), inner("inner", log, grey),
        hidden("hidden", log, red);
    top.create(platform, WindowParams::Frame::None, Rect{0, 0, 200, 200});
    a.create(platform, WindowParams::Frame::Child, Rect{10, 10, 110, 110}, top.window.get());
    b.create(platform, WindowParams::Frame::Child, Rect{60, 60, 160, 160}, top.window.get());
    inner.create(platform, WindowParams::Frame::Child, Rect{5, 5, 25, 25}, a.window.get());
    // Made last and as large as the parent, it would take each of the points below if hidden
    // windows were not skipped.
    hidden.create(platform, WindowParams::Frame::Child, Rect{0, 0, 200, 200}, top.window.get());
    for (LoggingWindow* w : {&a, &b, &inner}) w->window->show();
    top.window->show();
    platform.processPending();

    const struct {
        Point at;
        const char* expected;
    } cases[] = {
        {{20, 20}, "inner: move 0 5,5"},  // a child of a child, in its own coordinates
        {{50, 50}, "a: move 0 40,40"},
        {{70, 70}, "b: move 0 10,10"},  // the later-made sibling lies above
        {{150, 150}, "b: move 0 90,90"},
        {{180, 20}, "top: move 0 180,20"},  // the hidden child covers nothing
    };
    for (const auto& c : cases) {
        take();
        platform.mouseMove(c.at);
        const std::vector<std::string> events = take();
        ASSERT_FALSE(events.empty()) << str(c.at);
        // The last event alone is compared, because crossing from one window to another logs a
        // leave before the move.
        EXPECT_EQ(events.back(), c.expected) << str(c.at);
    }
}

TEST_F(HeadlessPlatformTest, AHiddenWindowHoldsNoPixelsAndIsPaintedWholeWhenShownAgain) {
    LoggingWindow w("w", log, red);
    w.create(platform, WindowParams::Frame::None, Rect{0, 0, 40, 30});
    const auto held = [&w] { return static_cast<HeadlessWindow&>(*w.window).raster().area(); };
    EXPECT_EQ(held(), Rect{}) << "nothing is held before the window is first shown";
    w.window->show();
    platform.processPending();
    take();
    w.window->hide();
    EXPECT_EQ(held(), Rect{});
    w.window->show();
    // The pixels are held again as soon as show returns, before anything has painted them, which
    // is why the whole window must be painted and not just what was invalidated.
    EXPECT_EQ(held(), (Rect{0, 0, 40, 30}));
    platform.processPending();
    std::vector<std::string> paints = take();
    // Hiding and showing can also log focus changes, which are not under test here.
    std::erase_if(paints, [](const std::string& event) { return event.find("paint") == std::string::npos; });
    EXPECT_EQ(paints, (std::vector<std::string>{"w: paint 0,0,40,30"}));
}

TEST_F(HeadlessPlatformTest, KeysGoToTheFocusedWindowWithTheirCharacterUnlessTaken) {
    LoggingWindow a("a", log, red), b("b", log, blue);
    a.create(platform, WindowParams::Frame::None, Rect{0, 0, 10, 10});
    b.create(platform, WindowParams::Frame::None, Rect{20, 0, 30, 10});
    platform.keyDown('A', 0, u'a');
    EXPECT_TRUE(take().empty()) << "no window has the focus";
    a.window->show();
    b.window->show();
    platform.keyDown('A', ssShift, u'A');
    platform.keyDown(VK_TAB, 0, u'\t');
    platform.keyUp(VK_TAB);
    platform.mouseDown(MouseButton::Left, Point{5, 5});  // activates the other window
    platform.wheel(Point{5, 5}, 120);
    // The first key press also runs the waiting paints, after its own keydown and character. Tab
    // was taken, so no character follows it. The click moves the focus before the button event
    // arrives. LoggingWindow logs no wheel event, so the turn of the wheel adds no line.
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "a: focus",
                          "a: unfocus",
                          "b: focus",
                          "b: keydown 65 1",
                          "b: char 65",
                          "a: paint 0,0,10,10",
                          "b: paint 0,0,10,10",
                          "b: keydown 9 0",
                          "b: keyup 9",
                          "b: unfocus",
                          "a: focus",
                          "a: down 0 8 5,5",
                      }));
}

TEST_F(HeadlessPlatformTest, CloseMessagesReachTheirWindowAndTheApplication) {
    LoggingWindow w("w", log, red);
    w.create(platform, WindowParams::Frame::Dialog, Rect{0, 0, 10, 10});
    int applicationCloses = 0;
    // Sent before a handler is set, this message is dropped, not kept for later: the count ends at
    // 1, not 2.
    platform.applicationCloseMessage();
    platform.setApplicationCloseHandler([&] { ++applicationCloses; });
    platform.closeMessage(*w.window);
    platform.applicationCloseMessage();
    // The window was not shown, so no focus or paint line joins the close request. The request
    // leaves the window in place, and closing is up to the receiver.
    EXPECT_EQ(take(), (std::vector<std::string>{"w: close"}));
    EXPECT_EQ(applicationCloses, 1);
}

TEST_F(HeadlessPlatformTest, AfterTheQuitMessageOnlyPostedMessagesAndInputArrive) {
    LoggingWindow w("w", log, red);
    w.create(platform, WindowParams::Frame::None, Rect{0, 0, 10, 10});
    int ticks = 0;
    platform.startTimer(100, [&] { ++ticks; });
    w.window->show();
    platform.postQuit();
    platform.post([&] { log.push_back("posted"); });
    // Time enough for ten ticks and the waiting paint, but after the quit neither comes. The
    // message posted after the quit still runs, and so does the key press that follows.
    platform.advance(1000);
    platform.keyDown('X');
    EXPECT_TRUE(platform.quitPosted());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(take(), (std::vector<std::string>{"w: focus", "posted", "w: keydown 88 0"}));
}

TEST(HeadlessSettings, TheDisplayCursorColoursAndLocaleComeFromTheOptions) {
    HeadlessOptions options;
    options.display = Size{800, 600};
    options.pixelsPerInch = 120;
    options.fullColor = false;
    options.cursorCount = -3;
    options.locale.longMonthNames[0] = "Januar";
    HeadlessPlatform platform(options);
    EXPECT_EQ(platform.primaryDisplaySize(), (Size{800, 600}));
    EXPECT_EQ(platform.screenSurface().size(), (Size{800, 600}));
    EXPECT_EQ(platform.pixelsPerInch(), 120);
    EXPECT_FALSE(platform.hasFullColorDisplay());
    // showCursor returns the count after the change, as ShowCursor does in Win32, so it steps up
    // from -3 to -2 and back down.
    EXPECT_EQ(platform.showCursor(true), -2);
    EXPECT_EQ(platform.showCursor(false), -3);
    EXPECT_EQ(platform.cursorCount(), -3);
    EXPECT_EQ(platform.systemColor(15), (Rgb{212, 208, 200}));
    EXPECT_EQ(platform.localeSettings().longMonthNames[0], "Januar");

    int changes = 0;
    platform.setLocaleChangeHandler([&] { ++changes; });
    LocaleSettings french;
    french.longMonthNames[0] = "janvier";
    // The new settings replace the old ones and the handler is called once, before the checks and
    // without running pending work.
    platform.changeLocale(french);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(platform.localeSettings().longMonthNames[0], "janvier");
}

TEST_F(HeadlessPlatformTest, TheMessageLoopRunsItsScriptOnce) {
    LoggingWindow w("w", log, grey);
    w.create(platform, WindowParams::Frame::None, Rect{0, 0, 10, 10});
    w.window->show();
    int runs = 0;
    platform.setMessageLoopScript([&] {
        ++runs;
        EXPECT_EQ(platform.clientImage(*w.window).at(3, 3), grey) << "the loop painted before the script";
        // A nested loop, such as a modal dialog would run, must return at once here. If it started
        // the script again, the recursion would not end.
        platform.runMessageLoop();
    });
    platform.runMessageLoop();
    platform.runMessageLoop();
    EXPECT_EQ(runs, 1);
}

TEST_F(HeadlessPlatformTest, DestroyingAWindowForgetsItsFocusAndDetachesItsChildren) {
    LoggingWindow top("top", log, red), child("child", log, blue);
    top.create(platform, WindowParams::Frame::None, Rect{0, 0, 100, 100});
    child.create(platform, WindowParams::Frame::Child, Rect{0, 0, 50, 50}, top.window.get());
    child.window->show();
    top.window->show();
    child.window->setFocus();
    // The child's window is owned by its own LoggingWindow, so it outlives its parent and must
    // still accept calls. Without the parent it is not shown: the key finds no focus, the pointer
    // hits nothing, and the invalidated area brings no paint.
    top.window.reset();
    take();
    platform.keyDown('A');
    platform.mouseMove(Point{10, 10});
    child.window->invalidate(Rect{0, 0, 50, 50});
    platform.processPending();
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(platform.shownWindows().empty());
}

}  // namespace
}  // namespace hl
