// What reaches the screen in a steady second of the saver on X11, as the X
// server itself reports it (XDamage, every rectangle drawn on any window):
// every pixel that changed lies in them, in a few rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "clock/analog_clock.h"
#include "saver/main_u.h"
#include "gfx/image.h"
#include "tests/clock_display/x11_saver_run.h"
#include "tests/support/test_printers.h"
#include "tests/support/x_test_client.h"
// Last: Xlib's macros (None and the like) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace hl {
namespace {

using namespace std::chrono_literals;

constexpr Size kScreen{1920, 1080};
// Past activation, layout and the first full paint.
constexpr auto kSettle = 2000ms;

// Each drawing damages the bounds of what it changed, and those close enough
// to be worth one request join: the second hand erased and drawn a second
// on goes out as one box, the caption's change as another. A rectangle costs
// the server a request, and pixels within one next to nothing. The bounds
// of the second hand's two strokes at their widest (towards half past one)
// and of the caption hold about 100,000 pixels here.
constexpr std::size_t kMostRectangles = 4;
constexpr long kMostDamagedPixels = 160000;

// The rectangles the server reports drawn on the root window or any window
// in it, from its own connection.
class DamageWatch {
public:
    explicit DamageWatch(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
        int error = 0;
        if (m_display == nullptr || !XDamageQueryExtension(m_display, &m_eventBase, &error)) return;
        m_damage = XDamageCreate(m_display, DefaultRootWindow(m_display), XDamageReportRawRectangles);
        XSync(m_display, False);
    }
    ~DamageWatch() {
        if (m_damage != 0) XDamageDestroy(m_display, m_damage);
        if (m_display != nullptr) XCloseDisplay(m_display);
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    bool watching() const { return m_damage != 0; }
    /// The rectangles reported since the last call.
    std::vector<Rect> take() {
        XSync(m_display, False);
        std::vector<Rect> rects;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != m_eventBase + XDamageNotify) continue;
            const XRectangle& r = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            rects.push_back(Rect::fromBounds(r.x, r.y, r.width, r.height));
        }
        return rects;
    }

private:
    Display* m_display;
    int m_eventBase = 0;
    Damage m_damage = 0;
};

TEST(ChangedPixelsOnX11, ASteadySecondDamagesOnlyWhatChanged) {
    X11SaverRun run(kScreen);
    ASSERT_TRUE(run.started()) << "Xvfb could not be started; this test needs it";
    ASSERT_TRUE(run.runFor(kSettle)) << "the saver ended by itself";
    DamageWatch watch(run.displayName());
    ASSERT_TRUE(watch.watching()) << "the server offers no XDamage";
    XTestClient screen(run.displayName());
    ASSERT_TRUE(screen.connected());
    const Rect whole{0, 0, kScreen.width, kScreen.height};

    // The stretch measured holds one change of the clock's second and the
    // caption's poll after it (every 500 ms), so it runs on for 600 ms past
    // the change. On a machine too busy to keep that time, a stretch that
    // took in a second change too is tried again: a hand drawn and erased
    // within it would count as changing nothing.
    int changes = 0;
    run.saver()->AnalogClock1->OnChangeSec = [&changes](TComponent*, int, int, int) { ++changes; };
    Image before, after;
    std::vector<Rect> damage;
    for (int attempt = 0; attempt < 10 && changes != 1; ++attempt) {
        // Just past a change, so that a whole second lies ahead.
        changes = 0;
        while (changes == 0) ASSERT_TRUE(run.runFor(20ms));
        run.syncWithServer();
        before = screen.capture(whole);
        watch.take();
        changes = 0;
        while (changes == 0) ASSERT_TRUE(run.runFor(20ms));
        ASSERT_TRUE(run.runFor(600ms));
        run.syncWithServer();
        damage = watch.take();
        after = screen.capture(whole);
    }
    ASSERT_EQ(changes, 1) << "no stretch of ticks kept to one change of the second";

    std::vector<bool> damaged(std::size_t(kScreen.width) * kScreen.height);
    for (const Rect& r : damage) {
        const Rect c = r.intersect(whole);
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) damaged[std::size_t(y) * kScreen.width + x] = true;
    }
    long damagedPixels = 0, unchanged = 0, changedOutside = 0;
    for (int y = 0; y < kScreen.height; ++y)
        for (int x = 0; x < kScreen.width; ++x) {
            const bool same = before.at(x, y) == after.at(x, y);
            if (damaged[std::size_t(y) * kScreen.width + x]) {
                ++damagedPixels;
                unchanged += same ? 1 : 0;
            } else {
                changedOutside += same ? 0 : 1;
            }
        }
    RecordProperty("damaged_pixels", std::to_string(damagedPixels));
    RecordProperty("unchanged_in_damage", std::to_string(unchanged));
    RecordProperty("rectangles", std::to_string(damage.size()));
    EXPECT_GT(damagedPixels, 0) << "the second hand moved, so something must have been drawn";
    EXPECT_EQ(changedOutside, 0) << "pixels changed where the server reported nothing drawn";
    EXPECT_LE(damage.size(), kMostRectangles);
    EXPECT_LE(damagedPixels, kMostDamagedPixels)
        << unchanged << " of " << damagedPixels << " damaged pixels (" << damage.size()
        << " rectangles) did not change";
}

}  // namespace
}  // namespace hl
