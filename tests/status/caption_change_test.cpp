// A new caption drawn over the last one: the pixels of a whole redraw, with
// only the columns of the changed characters drawn again when that is the
// same; at 96 pixels per inch and at 1.5 and 2 times that.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/device_scale.h"
#include "gfx/raster_surface.h"
#include "status/status_pane.h"
#include "tests/status/pane_fixture.h"
#include "tests/support/test_printers.h"

namespace hl::test {
namespace {

HeadlessOptions atDensity(int pixelsPerInch) {
    HeadlessOptions options;
    options.pixelsPerInch = pixelsPerInch;
    return options;
}

// At the display's density in pixels per inch.
class CaptionChangeTest : public PaneFixture, public ::testing::WithParamInterface<int> {
protected:
    CaptionChangeTest() : PaneFixture(atDensity(GetParam())) {
        p = pane<TCustomStatusPane>(Rect{10, 10, 190, 40});
        p->SetFillColor(TColor(0x00C080FF));
        p->Font()->SetColor(clWhite);
        platform.processPending();
    }

    // The window's device pixels.
    RasterSurface& surface() { return dynamic_cast<RasterSurface&>(form->window().backendWindow().surface()); }

    // The caption area's two top corners in device pixels, which a whole
    // redraw fills and a redraw of the changed characters' columns leaves
    // as they were.
    std::vector<Point> corners() {
        const Rect area = DeviceScale::forPixelsPerInch(GetParam()).toDevice(captionArea());
        return {Point{area.left, area.top}, Point{area.right - 1, area.top}};
    }

    // Paints the change over the caption as it stands and tells whether the
    // whole caption was drawn again: the corners are marked in a colour no
    // drawing here uses and, when the redraw left them, given back their
    // pixels.
    bool paintChangeRedrawsWhole(const std::string& text) {
        constexpr Rgb mark{0, 255, 0};
        surface().setClip(std::nullopt);
        std::vector<Rgb> kept;
        for (const Point c : corners()) {
            kept.push_back(surface().pixel(c));
            surface().setPixel(c, mark);
        }
        p->PaintCaptionChange(text);
        bool whole = true;
        surface().setClip(std::nullopt);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (surface().pixel(corners()[i]) != mark) continue;
            whole = false;
            surface().setPixel(corners()[i], kept[i]);
        }
        return whole;
    }

    // The caption area in the form's coordinates.
    Rect captionArea() { return p->CaptionBounds().offset(p->Left(), p->Top()); }

    TCustomStatusPane* p = nullptr;
};

TEST_P(CaptionChangeTest, DrawsTheSamePixelsAsAWholeRedraw) {
    struct Case {
        const char* name;
        TAlignment alignment;
        FontSpec font;
        const char* before;
        const char* after;
        bool partial;  // only the changed columns drawn again
    };
    const FontSpec sans{"Verdana", -19};
    const FontSpec italic{"Times New Roman", -24, false, true};
    const std::vector<Case> cases{
        {"a second, centred", taCenter, sans, "01:05:09 pm", "01:05:10 pm", true},
        {"a second, left", taLeftJustify, sans, "01:05:09 pm", "01:05:10 pm", true},
        {"a second, right", taRightJustify, sans, "01:05:09 pm", "01:05:10 pm", true},
        {"a minute: two runs of digits", taCenter, sans, "01:05:59 pm", "01:06:00 pm", true},
        {"overhanging italic ink", taCenter, italic, "fff 1f", "fff 2f", true},
        {"the same text", taCenter, sans, "01:05:09", "01:05:09", true},
        {"a longer text", taCenter, sans, "Tuesday", "Wednesday", false},
        {"same length, other widths", taLeftJustify, sans, "iii 1", "WWW 1", false},
        {"cut at the caption's edges", taCenter, sans, "0123456789 0123456789", "0123456789 0723456789", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->SetAlignment(c.alignment);
        p->Font()->SetName(c.font.name);
        p->Font()->SetHeight(c.font.height);
        p->Font()->SetStyle(c.font.italic ? fontStyleBit(fsItalic) : 0);
        platform.processPending();
        p->PaintCaption(c.before);
        EXPECT_EQ(paintChangeRedrawsWhole(c.after), !c.partial);
        const Image changed = platform.clientImage(form->window());
        p->PaintCaption(c.after);
        EXPECT_EQ(platform.clientImage(form->window()).pixels, changed.pixels);
    }
}

TEST_P(CaptionChangeTest, AnythingElseChangedSinceTheLastCaptionRedrawsItWhole) {
    struct Case {
        const char* name;
        std::function<void(TCustomStatusPane&)> change;
    };
    const std::vector<Case> cases{
        {"fill colour", [](TCustomStatusPane& pane) { pane.SetFillColor(clBlack); }},
        {"text colour", [](TCustomStatusPane& pane) { pane.Font()->SetColor(clBlack); }},
        {"place", [](TCustomStatusPane& pane) { pane.SetLeft(12); }},
        {"disabled", [](TCustomStatusPane& pane) { pane.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->SetBoundsRect(Rect{10, 10, 190, 40});
        p->SetFillColor(TColor(0x00C080FF));
        p->Font()->SetColor(clWhite);
        p->SetEnabled(true);
        platform.processPending();
        p->PaintCaption("01:05:09");
        c.change(*p);
        EXPECT_TRUE(paintChangeRedrawsWhole("01:05:10"));
        const Image changed = platform.clientImage(form->window());
        p->PaintCaption("01:05:10");
        EXPECT_EQ(platform.clientImage(form->window()).pixels, changed.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, CaptionChangeTest, ::testing::Values(96, 144, 192));

}  // namespace
}  // namespace hl::test
