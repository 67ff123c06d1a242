// Painting: the window's ground, windowless controls in creation order
// clipped to their bounds, panel bevels, labels, and canvases used outside
// a paint.
#include <gtest/gtest.h>

#include "tests/support/ui_fixture.h"
#include "ui/bitmap.h"
#include "ui/custom_panel.h"
#include "ui/graphic_control.h"
#include "ui/label.h"

namespace hl::test {
namespace {

// The form's ground in these tests. It differs from both drawing colours, so a single pixel tells
// whether a control or the ground was painted there.
constexpr Rgb pink{255, 234, 245};
constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};

/// A windowless control that fills far more than its own rectangle.
class Blot : public TGraphicControl {
public:
    Blot(TComponent* owner, TColor color) : TGraphicControl(owner), m_color(color) {}
    void Paint() override {
        Canvas()->Brush().SetColor(m_color);
        // Coordinates count from the control's own corner, and the fill reaches far past every
        // side, so keeping it within bounds is left wholly to the clipping of the canvas.
        Canvas()->FillRect(Rect{-1000, -1000, 1000, 1000});
    }

private:
    TColor m_color;
};

class PaintingTest : public UiFixture {
protected:
    PaintingTest() {
        form = shownForm(0, 0, 200, 100);
        form->SetColor(toColor(pink));
        // Serves the paint caused by the colour change, so that a test starts from a form already
        // filled with its ground.
        platform.processPending();
    }
    // Reads the form's client image anew at each call, so drawing done since the last read is
    // seen. Coordinates are relative to the form, not to a control.
    Rgb pixel(int x, int y) { return platform.clientImage(form->window()).at(x, y); }

    // Makes a blot that the form both owns and shows, so the caller doesn't delete it. It appears
    // on the form once pending messages have been processed.
    Blot* blot(TColor color, const Rect& r) {
        auto* b = new Blot(form, color);
        b->SetParent(form);
        b->SetBoundsRect(r);
        return b;
    }

    TForm* form = nullptr;
};

TEST_F(PaintingTest, GroundThenWindowlessControlsInCreationOrderEachClipped) {
    blot(toColor(red), Rect::fromBounds(10, 10, 50, 50));
    // The two squares cover 10 to 59 and 40 to 89 and overlap from 40 to 59. Right and bottom
    // edges are exclusive, so 89 is the last blue pixel and 90 is ground again.
    blot(toColor(blue), Rect::fromBounds(40, 40, 50, 50));
    platform.processPending();
    EXPECT_EQ(pixel(5, 5), pink);
    EXPECT_EQ(pixel(10, 10), red);
    EXPECT_EQ(pixel(39, 45), red);
    EXPECT_EQ(pixel(45, 45), blue) << "the later control lies over the earlier";
    EXPECT_EQ(pixel(89, 89), blue);
    EXPECT_EQ(pixel(90, 89), pink) << "clipped to its bounds";
    EXPECT_EQ(pixel(9, 10), pink);
}

TEST_F(PaintingTest, HiddenControlsAndMovesRepaintTheGround) {
    Blot* b = blot(toColor(red), Rect::fromBounds(10, 10, 20, 20));
    platform.processPending();
    EXPECT_EQ(pixel(15, 15), red);
    // A windowless control has no surface of its own; its pixels lie in the form's image. Moving
    // or hiding it must therefore repaint the ground where it was, or the old red would remain.
    b->SetLeft(100);
    platform.processPending();
    EXPECT_EQ(pixel(15, 15), pink);
    EXPECT_EQ(pixel(105, 15), red);
    b->Hide();
    platform.processPending();
    EXPECT_EQ(pixel(105, 15), pink);
    b->Canvas()->Brush().SetColor(toColor(blue));
    b->Canvas()->FillRect(Rect{0, 0, 5, 5});
    EXPECT_EQ(pixel(105, 15), pink) << "a hidden control's canvas draws nothing";
}

TEST_F(PaintingTest, CanvasWorksOutsideAPaintAndBeforeAnyWindow) {
    // Owned by the form but given no parent, so it has no surface to draw on, though its canvas
    // can still be used.
    auto* orphan = new Blot(form, toColor(red));
    orphan->Canvas()->FillRect(Rect{0, 0, 10, 10});  // no parent: nothing, no fault
    EXPECT_GT(orphan->Canvas()->TextWidth("Wide text"), 0) << "measuring needs no window";
    Blot* b = blot(toColor(red), Rect::fromBounds(50, 20, 30, 30));
    platform.processPending();
    b->Canvas()->Pen().SetColor(toColor(blue));
    b->Canvas()->MoveTo(0, 0);
    // The line is drawn at once, with no paint in between, and runs past the control's width of
    // 30: columns 50 to 79 turn blue and column 80 keeps the ground.
    b->Canvas()->LineTo(100, 0);
    EXPECT_EQ(pixel(50, 20), blue);
    EXPECT_EQ(pixel(79, 20), blue);
    EXPECT_EQ(pixel(80, 20), pink) << "clipped to the control";
    b->Canvas()->Pixel(1, 1, clNone);
    EXPECT_EQ(pixel(51, 21), red) << "clNone draws nothing";
}

TEST_F(PaintingTest, PanelBevelsBorderAndFill) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 40, 30);
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(1);
    panel->SetColor(toColor(blue));
    platform.processPending();
    // The panel has a window of its own, so its image is read directly and coordinates start at
    // the panel's corner. From the outside in, the layers are one pixel each: outer bevel at 0,
    // border at 1, inner bevel at 2, mirrored at 39, 38 and 37 on the right.
    const Image image = platform.clientImage(panel->window());
    const Rgb highlight{255, 255, 255}, shadow{128, 128, 128};
    EXPECT_EQ(image.at(0, 0), highlight);   // outer raised: light top-left
    EXPECT_EQ(image.at(0, 28), highlight);
    EXPECT_EQ(image.at(39, 29), shadow);    // dark bottom-right
    EXPECT_EQ(image.at(39, 0), shadow);
    EXPECT_EQ(image.at(1, 1), blue);        // the border in Color
    EXPECT_EQ(image.at(2, 2), shadow);      // inner lowered: dark top-left
    EXPECT_EQ(image.at(37, 27), highlight); // light bottom-right
    EXPECT_EQ(image.at(20, 15), blue);
}

TEST_F(PaintingTest, OpaqueLabelFillsItsRectangleWithItsColour) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetLeft(5);
    label->SetTop(5);
    label->SetCaption("Two\r\nlines");
    EXPECT_EQ(label->Color(), toColor(pink)) << "the parent's colour";
    const Size one = label->Canvas()->TextExtent("Two");
    EXPECT_GE(label->Height(), 2 * one.height - 1);
    // No size was set, so the label has taken it from its caption: the wider line decides the
    // width, and the two lines together the height.
    EXPECT_EQ(label->Width(), std::max(label->Canvas()->TextWidth("Two"), label->Canvas()->TextWidth("lines")));
    label->SetColor(toColor(red));
    platform.processPending();
    // The label's top right corner, where its ground shows instead of text. Once the label is
    // transparent, the same pixel shows the form's colour.
    EXPECT_EQ(pixel(5 + label->Width() - 1, 5), red);
    label->SetTransparent(true);
    platform.processPending();
    EXPECT_EQ(pixel(5 + label->Width() - 1, 5), pink);
}

TEST_F(PaintingTest, LabelCaptionEndingInALineBreakDrawsItsLinesAsWithout) {
    // A break that ends the caption starts no line: both labels show the same two lines.
    const char* captions[] = {"Two\r\nlines", "Two\r\nlines\r\n"};
    TLabel* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        labels[i] = new TLabel(form);
        labels[i]->SetParent(form);
        labels[i]->SetLeft(5 + 100 * i);
        labels[i]->SetTop(5);
        labels[i]->SetCaption(captions[i]);
    }
    platform.processPending();
    // The sizes must match before the pixels are compared, since the loop walks the first label's
    // rectangle for both. A mismatch ends the test here.
    ASSERT_EQ(labels[1]->Height(), labels[0]->Height());
    ASSERT_EQ(labels[1]->Width(), labels[0]->Width());
    const int lineHeight = labels[0]->Canvas()->TextHeight("Two");
    int differing = 0, secondLineInk = 0;
    for (int y = 0; y < labels[0]->Height(); ++y)
        for (int x = 0; x < labels[0]->Width(); ++x) {
            if (pixel(105 + x, 5 + y) != pixel(5 + x, 5 + y)) ++differing;
            // Counts text pixels below the first line. Without this, two labels that both failed
            // to draw their second line would compare as equal and pass.
            if (y >= lineHeight && pixel(5 + x, 5 + y) != pink) ++secondLineInk;
        }
    EXPECT_GT(secondLineInk, 0) << "the second line lies one line height down";
    EXPECT_EQ(differing, 0);
}

TEST_F(PaintingTest, BitmapsAndColourKeyedCopies) {
    TBitmap bitmap(platform, 4, 4);
    bitmap.Canvas().Brush().SetColor(toColor(red));
    bitmap.Canvas().FillRect(Rect{0, 0, 4, 4});
    bitmap.Canvas().Pixel(1, 1, toColor(blue));
    form->Canvas()->Draw(10, 10, bitmap);
    // Pixels in the key colour are left out of the copy, so the bitmap's red corner shows the
    // form's ground, while the blue pixel at 1, 1 arrives at 21, 11.
    form->Canvas()->DrawTransparent(20, 10, bitmap, toColor(red));
    EXPECT_EQ(pixel(10, 10), red);
    EXPECT_EQ(pixel(11, 11), blue);
    EXPECT_EQ(pixel(20, 10), pink);
    EXPECT_EQ(pixel(21, 11), blue);
}

}  // namespace
}  // namespace hl::test
