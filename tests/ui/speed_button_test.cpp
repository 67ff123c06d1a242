// The flat speed button: its looks at rest, under the pointer and pressed,
// its glyph with the transparent colour, and the click on release over it only.
#include <gtest/gtest.h>

#include "tests/ui/bmp_builder.h"
#include "tests/support/ui_fixture.h"
#include "ui/speed_button.h"

namespace hl::test {
namespace {

constexpr Rgb ground{236, 255, 245};
constexpr Rgb white{255, 255, 255};       // clBtnHighlight, classic scheme
constexpr Rgb grey{128, 128, 128};        // clBtnShadow
constexpr Rgb glyphGround{236, 233, 216};
constexpr Rgb green{0, 204, 0};
constexpr Rgb disabledGrey{178, 178, 178};

/// The about window's button: 89 x 22 at (280, 168), flat, two 16 x 16
/// glyphs, the caption "CLOSE"; the window at the screen's top-left.
class SpeedButtonTest : public UiFixture {
protected:
    SpeedButtonTest() {
        form = shownForm(0, 0, 388, 203);
        form->SetColor(toColor(ground));
        button = new TSpeedButton(form);
        button->SetParent(form);
        button->SetBounds(280, 168, 89, 22);
        button->SetFlat(true);
        button->SetCaption("CLOSE");
        button->SetNumGlyphs(2);
        // Each glyph: its ground with one coloured pixel at (5, 5).
        Image glyphs(32, 16, glyphGround);
        glyphs.at(5, 5) = green;
        glyphs.at(16 + 5, 5) = disabledGrey;
        button->Glyph()->LoadData(withLength(makeBmp(glyphs)));
        button->OnClick = [this](TComponent*) { ++clicks; };
        platform.processPending();
    }

    Rgb pixel(int x, int y) { return platform.clientImage(form->window()).at(x, y); }

    /// Where the glyph's coloured pixel lands, unshifted: the glyph, 4 pixels
    /// and the caption are centred together.
    Point glyphPixel() {
        const int textWidth = button->Canvas()->TextWidth("CLOSE");
        const int left = 280 + (89 - (16 + 4 + textWidth)) / 2;
        return Point{left + 5, 168 + (22 - 16) / 2 + 5};
    }

    bool glyphAt(Point p, Rgb color) { return pixel(p.x, p.y) == color; }

    static Point centre() { return Point{280 + 44, 168 + 11}; }

    TForm* form = nullptr;
    TSpeedButton* button = nullptr;
    int clicks = 0;
};

TEST_F(SpeedButtonTest, LooksAtRestUnderThePointerAndPressed) {
    const Point g = glyphPixel();
    // At rest: no frame; the glyph's ground is transparent.
    EXPECT_EQ(pixel(280, 168), ground);
    EXPECT_EQ(pixel(368, 189), ground);
    EXPECT_TRUE(glyphAt(g, green));
    EXPECT_EQ(pixel(g.x - 2, g.y), ground) << "the glyph's ground colour is left out";

    platform.mouseMove(centre());
    EXPECT_EQ(pixel(280, 168), white);
    EXPECT_EQ(pixel(368, 168), grey);
    EXPECT_EQ(pixel(368, 189), grey);
    EXPECT_EQ(pixel(280, 189), grey);
    EXPECT_EQ(pixel(300, 168), white);
    EXPECT_TRUE(glyphAt(g, green));

    platform.mouseDown(MouseButton::Left, centre());
    EXPECT_EQ(pixel(280, 168), grey);
    EXPECT_EQ(pixel(368, 189), white);
    EXPECT_TRUE(glyphAt(Point{g.x + 1, g.y + 1}, green)) << "shifted one pixel right and down";
    EXPECT_FALSE(glyphAt(g, green));

    // Dragged off while pressed: at rest again; back on: pressed again.
    platform.mouseMove(Point{100, 100});
    EXPECT_EQ(pixel(280, 168), ground);
    EXPECT_TRUE(glyphAt(g, green));
    platform.mouseMove(centre());
    EXPECT_EQ(pixel(280, 168), grey);
    platform.mouseUp(MouseButton::Left, centre());
    EXPECT_EQ(pixel(280, 168), white) << "released under the pointer: raised";
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtonTest, DisabledShowsTheSecondGlyph) {
    button->SetEnabled(false);
    platform.processPending();
    const Point g = glyphPixel();
    EXPECT_TRUE(glyphAt(g, disabledGrey));
    platform.mouseMove(centre());
    EXPECT_EQ(pixel(280, 168), ground) << "no edge under the pointer while disabled";
}

TEST_F(SpeedButtonTest, ClicksOnReleaseOverTheButtonOnly) {
    struct Case {
        const char* what;
        Point press, release;
        int clicks;
    } cases[] = {
        {"pressed and released on it", centre(), Point{285, 170}, 1},
        {"released off it", centre(), Point{200, 100}, 0},
        {"released just past its right edge", centre(), Point{369, 175}, 0},
        {"pressed off it, released on it", Point{200, 100}, centre(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        platform.mouseMove(c.press);
        platform.mouseDown(MouseButton::Left, c.press);
        platform.mouseMove(c.release);
        platform.mouseUp(MouseButton::Left, c.release);
        EXPECT_EQ(clicks, c.clicks);
    }
    clicks = 0;
    platform.mouseDown(MouseButton::Right, centre());
    platform.mouseUp(MouseButton::Right, centre());
    EXPECT_EQ(clicks, 0) << "the right button does not click";
}

}  // namespace
}  // namespace hl::test
