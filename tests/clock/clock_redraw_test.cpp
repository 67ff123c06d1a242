// A tick that leaves the minute and hour hands in place redraws them only
// where the erased second hand was. The clock runs on the headless backend
// while a twin canvas receives the same drawing with every line unclipped;
// after each tick both must hold the same pixels. The same runs on a form
// on monitors of 1.5 and 2 times the density, where the clock's logical
// clip must still hold every device pixel the hands' redraw can change.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "gfx/raster_surface.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/headless_window.h"
#include "tests/clock/saver_clock.h"
#include "tests/support/forwarding_window.h"
#include "ui/application.h"
#include "ui/form.h"

namespace hl {
namespace {

/// The window's own surface, with a twin raster canvas beside it on which
/// every operation is drawn too, lines without a clip.
class TwinSurface : public Surface {
public:
    // The real surface is held by reference and must outlive this object, while the twin owns its
    // pixels. Both need the same size and the same fonts, or they would differ for reasons that
    // have nothing to do with clipping.
    TwinSurface(Surface& real, Size size, FontEngine& fonts) : m_real(real), m_twin(size, fonts) {}

    const RasterSurface& twin() const { return m_twin; }
    /// The lines drawn so far with a clip smaller than the surface.
    int clippedLines() const { return m_clippedLines; }
    // Resizes the twin alone, as the real canvas follows its window. TwinWindow::setBounds sees to
    // both, so that firstDifference keeps comparing equal areas.
    void resize(Size size) { m_twin.resize(size); }

    Size size() const override { return m_real.size(); }
    void setClip(std::optional<Rect> clip) override {
        m_clip = clip;
        m_real.setClip(clip);
    }
    void fillRect(const Rect& r, Rgb color) override {
        m_twin.setClip(m_clip);
        m_twin.fillRect(r, color);
        m_real.fillRect(r, color);
    }
    void line(Point from, Point to, Rgb color, int width) override {
        const Size s = size();
        if (m_clip && !m_clip->intersect(Rect{0, 0, s.width, s.height}).isEmpty() &&
            *m_clip != Rect{0, 0, s.width, s.height})
            ++m_clippedLines;
        m_twin.setClip(std::nullopt);
        m_twin.line(from, to, color, width);
        m_real.line(from, to, color, width);
    }
    Rect lineBounds(Point from, Point to, int width) const override { return m_real.lineBounds(from, to, width); }
    void setPixel(Point p, Rgb color) override {
        m_twin.setClip(m_clip);
        m_twin.setPixel(p, color);
        m_real.setPixel(p, color);
    }
    void ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) override {
        m_twin.setClip(m_clip);
        m_twin.ellipse(box, penColor, penWidth, fill);
        m_real.ellipse(box, penColor, penWidth, fill);
    }
    void text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
              std::optional<Rgb> opaque, std::string_view utf8) override {
        m_twin.setClip(m_clip);
        m_twin.text(font, color, at, anchor, clip, opaque, utf8);
        m_real.text(font, color, at, anchor, clip, opaque, utf8);
    }
    Size textExtent(const FontSpec& font, std::string_view utf8) override { return m_real.textExtent(font, utf8); }
    Size multiLineTextExtent(const FontSpec& font, std::string_view utf8) override {
        return m_real.multiLineTextExtent(font, utf8);
    }
    // A clock draws no bitmaps and copies nothing.
    std::unique_ptr<Surface> createBitmap(Size size) override { return m_real.createBitmap(size); }
    void copyFrom(const Surface&, const Rect&, Point) override { ADD_FAILURE() << "a clock copies nothing"; }
    void copyTransparentFrom(const Surface&, const Rect&, Point, Rgb) override {
        ADD_FAILURE() << "a clock copies nothing";
    }
    void putImage(const Image&, Point) override { ADD_FAILURE() << "a clock puts no image"; }
    void stretchFrom(const Surface&, const Rect&, const Rect&, std::optional<Rgb>) override {
        ADD_FAILURE() << "a clock stretches nothing";
    }

private:
    Surface& m_real;
    RasterSurface m_twin;
    std::optional<Rect> m_clip;
    int m_clippedLines = 0;
};

/// A headless window drawing through a TwinSurface.
class TwinWindow : public ForwardingWindow {
public:
    // The parameter inner is empty once moved into the base class, so this->inner() is written to
    // reach the base's accessor, which the parameter hides. The base is constructed before
    // m_surface, so the window is in place when its surface is asked for.
    TwinWindow(std::unique_ptr<NativeWindow> inner, Size client, FontEngine& fonts)
        : ForwardingWindow(std::move(inner)), m_surface(this->inner().surface(), client, fonts) {}

    // The cast holds because TwinPlatform wraps what HeadlessPlatform::createWindow returned.
    const RasterSurface& real() const { return static_cast<const HeadlessWindow&>(inner()).raster(); }
    TwinSurface& twin() { return m_surface; }

    void setBounds(const Rect& client) override {
        // The wrapped window goes first, then the twin takes the same client size; a setting that
        // changes the bounds between ticks depends on this.
        ForwardingWindow::setBounds(client);
        m_surface.resize(Size{client.width(), client.height()});
    }
    Surface& surface() override { return m_surface; }

private:
    // Destroyed before the base class part, and so before the wrapped window whose surface it
    // refers to.
    TwinSurface m_surface;
};

/// The headless backend with a TwinWindow for the clock: a clock alone,
/// or the one child window of a form.
class TwinPlatform : public HeadlessPlatform {
public:
    TwinPlatform(const HeadlessOptions& options, bool onForm) : HeadlessPlatform(options), m_onForm(onForm) {}
    std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                               WindowEvents& events) override {
        if (m_onForm && !parent) return HeadlessPlatform::createWindow(params, nullptr, events);
        return std::make_unique<TwinWindow>(HeadlessPlatform::createWindow(params, parent, events),
                                            Size{params.bounds.width(), params.bounds.height()}, fonts());
    }

private:
    bool m_onForm;
};

/// Where two canvases of one size first differ, described; empty when they agree.
std::string firstDifference(const RasterSurface& a, const RasterSurface& b) {
    if (a.area() != b.area()) return "the canvases hold different areas";
    const Rect area = a.area();
    std::vector<std::uint32_t> rowA(std::size_t(area.width())), rowB(rowA.size());
    for (int y = 0; y < area.height(); ++y) {
        a.readPixels(Rect{area.left, area.top + y, area.right, area.top + y + 1}, rowA.data(), area.width());
        b.readPixels(Rect{area.left, area.top + y, area.right, area.top + y + 1}, rowB.data(), area.width());
        const std::uint32_t* ra = rowA.data();
        const std::uint32_t* rb = rowB.data();
        if (std::memcmp(ra, rb, std::size_t(area.width()) * 4) == 0) continue;
        for (int x = 0; x < area.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            std::ostringstream out;
            out << "pixel (" << area.left + x << ", " << area.top + y << ") is " << std::hex << ra[x]
                << ", unclipped " << rb[x];
            return out.str();
        }
    }
    return "";
}

/// A change made to a running clock just before a given tick.
struct Change {
    // Number of 100 ms steps already taken when the change is applied. Tick 1000 comes 100 s after
    // 00:58:20.350, at 01:00:00.350, before the step to 01:00:00.450.
    int tick;
    std::function<void(TAnalogClock&)> apply;
};

/// One clock setting, run from 00:58:20.350 for a number of 100 ms ticks:
/// past the minute at 00:59 and the hour at 01:00 and twice round the dial
/// with 1,600 ticks.
struct Setting {
    const char* name;
    std::function<void(TAnalogClock&)> configure;
    // 1,600 steps are 160 s and end at 01:01:00.350. The large face takes 1,000 and ends at
    // 01:00:00.350, just past the hour.
    int ticks = 1600;
    // Must be sorted by tick, with ticks below the setting's count: the test walks the list with a
    // single cursor, so an entry out of order would hold up those after it.
    std::vector<Change> changes = {};
};

// Takes the widths in the order second, minute, hour. The casts keep the low 8 bits, so values
// belong in 0 to 255.
void hands(TAnalogClock& c, int sec, int min, int hr) {
    c.SetWidthHandSec(std::uint8_t(sec));
    c.SetWidthHandMin(std::uint8_t(min));
    c.SetWidthHandHr(std::uint8_t(hr));
}

const TColor kFace = RGB(240, 224, 192);
const TColor kRed = RGB(200, 0, 0), kNavy = RGB(0, 0, 128), kGreen = RGB(0, 150, 0), kBlue = RGB(0, 0, 220),
             kMaroon = RGB(128, 0, 0);

std::vector<Setting> settings() {
    return {
        {"saver clock", [](TAnalogClock& c) { configureSaverClock(c); }},
        {"saver clock sweeping",
         [](TAnalogClock& c) {
             configureSaverClock(c);
             // Has to follow configureSaverClock, which turns SecJump on.
             c.SetSecJump(false);
         }},
        {"one-pixel hands, small face",
         [](TAnalogClock& c) {
             c.SetBounds(0, 0, 60, 45);
             hands(c, 1, 1, 1);
         }},
        {"second hand wider than the others, spider",
         [](TAnalogClock& c) {
             c.SetBounds(0, 0, 230, 160);
             c.SetSpiderClock(true);
             c.SetSecJump(true);
             hands(c, 9, 3, 5);
         }},
        {"wide hands without a disc",
         [](TAnalogClock& c) {
             c.SetBounds(0, 0, 301, 301);
             c.SetSpiderClock(false);
             c.SetCenterSize(0);
             hands(c, 4, 12, 17);
         }},
        {"tiny face", [](TAnalogClock& c) {
             c.SetBounds(0, 0, 23, 19);
             hands(c, 2, 3, 6);
         }},
        {"large face",
         [](TAnalogClock& c) {
             c.SetBounds(0, 0, 1500, 1100);
             c.SetSecJump(true);
             hands(c, 3, 9, 14);
         },
         1000},
        {"minute hand in the face colour",
         [](TAnalogClock& c) {
             c.SetColor(kFace);
             c.SetColorHandMin(kFace);
             c.SetColorHandHr(kRed);
             c.SetColorHandSec(kNavy);
             hands(c, 3, 5, 4);
         }},
        {"second hand in the face colour",
         [](TAnalogClock& c) {
             c.SetColor(kFace);
             // Erasing paints in the face colour, so here a drawn and an erased second hand look
             // alike, and its traces show where it crosses the other hands.
             c.SetColorHandSec(kFace);
             c.SetColorHandMin(kGreen);
             hands(c, 5, 3, 3);
         }},
        {"all hands one colour",
         [](TAnalogClock& c) {
             c.SetBounds(0, 0, 180, 140);
             c.SetColorHandSec(kBlue);
             c.SetColorHandMin(kBlue);
             c.SetColorHandHr(kBlue);
             c.SetCenterCol(kBlue);
             hands(c, 2, 2, 7);
         }},
        {"changes between ticks",
         [](TAnalogClock& c) {
             c.SetBounds(0, 0, 200, 200);
             c.SetCenterSize(12);
             c.SetCenterCol(kBlue);
             c.SetColorHandMin(kGreen);
             c.SetColorHandHr(kRed);
             c.SetColorHandSec(kNavy);
             hands(c, 3, 6, 8);
         },
         1600,
         {
             {105, [](TAnalogClock& c) { c.SetCenterSize(0); }},
             {205, [](TAnalogClock& c) { c.SetCenterSize(6); }},
             {305, [](TAnalogClock& c) { c.SetCenterCol(clNone); }},
             {405, [](TAnalogClock& c) { c.SetWidthHandSec(1); }},
             {505, [](TAnalogClock& c) { c.SetColorHandMin(clNone); }},
             {605, [](TAnalogClock& c) { c.SetColorHandMin(kMaroon); }},
             {705, [](TAnalogClock& c) { c.SetSeconds(false); }},
             {755, [](TAnalogClock& c) { c.SetSeconds(true); }},
             {855, [](TAnalogClock& c) { c.SetSecJump(true); }},
             {955, [](TAnalogClock& c) { c.SetTimeOffset(-1); }},
             // In second 0 the second hand lies at angle 0, which a clock
             // without a second hand does not erase.
             {1000, [](TAnalogClock& c) { c.SetSeconds(false); }},
             {1030, [](TAnalogClock& c) { c.SetSeconds(true); }},
             {1055, [](TAnalogClock& c) { c.SetWidthHandMin(2); }},
             {1155, [](TAnalogClock& c) { c.SetBounds(0, 0, 170, 150); }},
         }},
    };
}

/// Runs every setting: a clock alone at 96 pixels per inch, else on a form
/// on a monitor of that density, 1600 x 1200 logical pixels.
void runSettings(int pixelsPerInch) {
    const DeviceScale scale = DeviceScale::forPixelsPerInch(pixelsPerInch);
    for (const Setting& setting : settings()) {
        SCOPED_TRACE(setting.name);
        HeadlessOptions options;
        options.start = SystemTime{2004, 5, 4, 0, 58, 20, 350};
        options.monitors = {Monitor{scale.toDevice(Rect{0, 0, 1600, 1200}), pixelsPerInch, {}}};
        TwinPlatform platform(options, !scale.isOne());
        TApplication app(platform);
        TAnalogClock* clock;
        if (scale.isOne()) {
            clock = new TAnalogClock(&app);
            setting.configure(*clock);
            clock->HandleNeeded();
            clock->window().show();
        } else {
            TForm* form = app.CreateForm<TForm>();
            form->SetBounds(0, 0, 1600, 1200);
            clock = new TAnalogClock(form);
            clock->SetParent(form);
            setting.configure(*clock);
            form->Show();
        }
        platform.processPending();
        auto& window = static_cast<TwinWindow&>(clock->window().backendWindow());
        std::size_t next = 0;
        std::string difference;
        int tick = 0;
        for (; tick < setting.ticks && difference.empty(); ++tick) {
            for (; next < setting.changes.size() && setting.changes[next].tick == tick; ++next)
                setting.changes[next].apply(*clock);
            platform.advance(100);
            difference = firstDifference(window.real(), window.twin().twin());
        }
        EXPECT_EQ(difference, "") << "after tick " << tick;
        // Redraws in place happen once a second at the least.
        EXPECT_GE(window.twin().clippedLines(), setting.ticks / 10) << "the hands were redrawn unclipped";
    }
}

TEST(ClockRedrawTest, HandsRedrawnWithinTheErasedSecondHandLeaveTheSamePixels) { runSettings(96); }

TEST(ClockRedrawTest, AtTwiceTheDensityTheHandsRedrawnInPlaceLeaveTheSamePixelsToo) { runSettings(192); }

TEST(ClockRedrawTest, AtOneAndAHalfTimesTheDensityTheHandsRedrawnInPlaceLeaveTheSamePixelsToo) { runSettings(144); }

}  // namespace
}  // namespace hl
