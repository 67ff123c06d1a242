/*
 * Paints frames on a small raster surface and compares the pixels, written as rows of letters,
 * with drawings in the tests. A frame is one or more one-pixel rings, and painting it returns the
 * rectangle left inside, which is checked along with the pixels. Right and bottom edges are
 * exclusive, so a ring around 0, 0, 8, 6 covers columns 0 to 7 and rows 0 to 5.
 */
#include "status/frame_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/raster_surface.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_printers.h"
#include "ui/canvas.h"

namespace hl {
namespace {

// Differs from the system colours read back below, so an untouched pixel can't pass for a drawn
// one.
constexpr Rgb ground{1, 2, 3};

// Draws on a raster surface filled with a ground colour, and reads it back
// as rows of letters, one per system colour (classic scheme):
// S shadow, H highlight, D 3D dark shadow, L 3D light, T button text, '.' ground.
class FrameCanvas {
public:
    // The canvas asks for its target through the callback, which hands out the member surface. The
    // callback holds this, so the object must stay where it was built.
    explicit FrameCanvas(Size size)
        : m_surface(size, m_platform.fonts()), m_canvas(m_platform, [this] { return CanvasTarget{&m_surface, {}, {}}; }) {
        m_surface.fillRect(Rect{0, 0, size.width, size.height}, ground);
    }

    TCanvas& canvas() { return m_canvas; }

    std::vector<std::string> rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < m_surface.size().height; ++y) {
            std::string row;
            for (int x = 0; x < m_surface.size().width; ++x) row += letter(m_surface.pixel(Point{x, y}));
            rows.push_back(row);
        }
        return rows;
    }

private:
    // A colour outside the known set becomes '?', which no expected drawing contains, so a stray
    // colour fails the comparison.
    static char letter(Rgb c) {
        if (c == ground) return '.';
        if (c == classicSystemColor(16)) return 'S';
        if (c == classicSystemColor(20)) return 'H';
        if (c == classicSystemColor(21)) return 'D';
        if (c == classicSystemColor(22)) return 'L';
        if (c == classicSystemColor(18)) return 'T';
        return '?';
    }

    // The order of these members matters: the surface takes its fonts from the platform, and the
    // canvas draws on the surface, so they are built in this order and destroyed in reverse.
    HeadlessPlatform m_platform;
    RasterSurface m_surface;
    TCanvas m_canvas;
};

struct StyleCase {
    TFrameStyle style;
    Rect inner;
    std::vector<std::string> rows;
};

// One ring moves each edge in by 1, giving 1, 1, 7, 5, and two rings give 2, 2, 6, 4. Where a ring
// has two colours, the right and bottom one owns the top right and bottom left corners, as the
// last letter of the first row shows for fsStatus. fsFlatRounded draws nothing here and leaves the
// rectangle whole, like fsNone.
TEST(FrameDrawing, EveryStyleDrawsItsRingsAndGivesItsInnerRectangle) {
    const std::vector<StyleCase> cases = {
        {fsNone, {0, 0, 8, 6}, {"........", "........", "........", "........", "........", "........"}},
        {fsFlatRounded, {0, 0, 8, 6}, {"........", "........", "........", "........", "........", "........"}},
        {fsFlat, {1, 1, 7, 5}, {"SSSSSSSS", "S......S", "S......S", "S......S", "S......S", "SSSSSSSS"}},
        {fsStatus, {1, 1, 7, 5}, {"SSSSSSSH", "S......H", "S......H", "S......H", "S......H", "HHHHHHHH"}},
        {fsPopup, {1, 1, 7, 5}, {"HHHHHHHS", "H......S", "H......S", "H......S", "H......S", "SSSSSSSS"}},
        {fsFlatBold, {2, 2, 6, 4}, {"SSSSSSSS", "SSSSSSSS", "SS....SS", "SS....SS", "SSSSSSSS", "SSSSSSSS"}},
        {fsRaised, {2, 2, 6, 4}, {"LLLLLLLD", "LHHHHHSD", "LH....SD", "LH....SD", "LSSSSSSD", "DDDDDDDD"}},
        {fsLowered, {2, 2, 6, 4}, {"SSSSSSSH", "SDDDDDLH", "SD....LH", "SD....LH", "SLLLLLLH", "HHHHHHHH"}},
        {fsButtonUp, {2, 2, 6, 4}, {"HHHHHHHD", "HLLLLLSD", "HL....SD", "HL....SD", "HSSSSSSD", "DDDDDDDD"}},
        {fsButtonDown, {2, 2, 6, 4}, {"TTTTTTTT", "TSSSSSST", "TS....ST", "TS....ST", "TSSSSSST", "TTTTTTTT"}},
        {fsGroove, {2, 2, 6, 4}, {"SSSSSSSH", "SHHHHHSH", "SH....SH", "SH....SH", "SSSSSSSH", "HHHHHHHH"}},
        {fsBump, {2, 2, 6, 4}, {"HHHHHHHS", "HSSSSSHS", "HS....HS", "HS....HS", "HHHHHHHS", "SSSSSSSS"}},
    };
    for (const StyleCase& c : cases) {
        // A new surface for each style, so that the rings of one don't show through in the next.
        FrameCanvas frame(Size{8, 6});
        EXPECT_EQ(PaintFrameStyle(frame.canvas(), Rect{0, 0, 8, 6}, c.style), c.inner) << "style " << c.style;
        EXPECT_EQ(frame.rows(), c.rows) << "style " << c.style;
    }
}

TEST(FrameDrawing, StatusFrameOnTenByFive) {
    FrameCanvas frame(Size{10, 5});
    EXPECT_EQ(PaintFrameStyle(frame.canvas(), Rect{0, 0, 10, 5}, fsStatus), (Rect{1, 1, 9, 4}));
    const std::vector<std::string> expected{"SSSSSSSSSH", "S........H", "S........H", "S........H", "HHHHHHHHHH"};
    EXPECT_EQ(frame.rows(), expected);
}

TEST(FrameDrawing, FramesKeepToTheirBoundsAndUseAOnePixelPen) {
    FrameCanvas frame(Size{10, 8});
    // A wide pen left on the canvas must not thicken the frame: the ring stays one pixel wide and
    // inside columns 2 to 7 and rows 2 to 5.
    frame.canvas().Pen().SetWidth(5);
    EXPECT_EQ(PaintFrameStyle(frame.canvas(), Rect{2, 2, 8, 6}, fsStatus), (Rect{3, 3, 7, 5}));
    const std::vector<std::string> expected{"..........", "..........", "..SSSSSH..", "..S....H..",
                                            "..S....H..", "..HHHHHH..", "..........", ".........."};
    EXPECT_EQ(frame.rows(), expected);
}

TEST(FrameDrawing, NoneColourDrawsNothingInThatColour) {
    FrameCanvas frame(Size{4, 3});
    // A side without a colour still takes up its pixel, so the inner rectangle shrinks on all four
    // edges.
    EXPECT_EQ(PaintSides(frame.canvas(), Rect{0, 0, 4, 3}, clNone, clBtnShadow, allSides), (Rect{1, 1, 3, 2}));
    EXPECT_EQ(frame.rows(), (std::vector<std::string>{"...S", "...S", "SSSS"}));
    FrameCanvas other(Size{4, 3});
    // With no second colour to claim the shared corners, the first one fills the top row and the
    // left column to their ends.
    PaintSides(other.canvas(), Rect{0, 0, 4, 3}, clBtnShadow, clNone, allSides);
    EXPECT_EQ(other.rows(), (std::vector<std::string>{"SSSS", "S...", "S..."}));
}

TEST(FrameDrawing, SidesLeftOutKeepTheirEdge) {
    FrameCanvas frame(Size{4, 3});
    // Only the top and right edges move in, so 0, 0, 4, 3 becomes 0, 1, 3, 3, and the left and
    // bottom edges stay at 0 and 3.
    EXPECT_EQ(PaintRings(frame.canvas(), Rect{0, 0, 4, 3}, clBtnShadow, clBtnHighlight, 1, sideBit(sdTop) | sideBit(sdRight)),
              (Rect{0, 1, 3, 3}));
    EXPECT_EQ(frame.rows(), (std::vector<std::string>{"SSSH", "...H", "...H"}));
    // A width of 0 means no rings, and the rectangle comes back unchanged.
    EXPECT_EQ(PaintRings(frame.canvas(), Rect{0, 0, 4, 3}, clBtnShadow, clBtnShadow, 0, allSides), (Rect{0, 0, 4, 3}));
}

TEST(FrameDrawing, ARectangleNarrowerThanTheFrameGivesAnInvertedInnerRectangle) {
    FrameCanvas frame(Size{3, 3});
    // Two rings take 2 from each edge without a limit: left and top become 2, while right and
    // bottom become 1 - 2 = -1. A caller using the result must expect a negative width and height.
    Rect inner = PaintFrameStyle(frame.canvas(), Rect{0, 0, 1, 1}, fsRaised);
    EXPECT_EQ(inner, (Rect{2, 2, -1, -1}));
    EXPECT_EQ(PaintFrameStyle(frame.canvas(), Rect{0, 0, 1, 1}, fsGroove), (Rect{2, 2, -1, -1}));
}

}  // namespace
}  // namespace hl
