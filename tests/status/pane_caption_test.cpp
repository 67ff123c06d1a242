// Where a pane puts its caption, and how wide AutoSize makes it, read from
// the operations it draws with and from fixed text metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status/status_pane.h"
#include "tests/status/pane_fixture.h"
#include "tests/support/recording_surface.h"
#include "tests/support/test_printers.h"

namespace hl::test {
namespace {

class PaneCaptionTest : public RecordingPaneFixture {
protected:
    // A 100 x 20 pane at the form's corner with a 10-pixel-high font: its
    // caption rectangle is (2, 2, 98, 18) and "Pp" is 10 pixels high.
    PaneCaptionTest() {
        // The pane is made before any property is set, and each setter below then acts on a pane
        // that is already parented and placed.
        p = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 100, 20));
        p->Font()->SetHeight(-10);
        p->Font()->SetColor(RGB(0, 0, 255));
        p->SetFillColor(RGB(0, 255, 0));
        p->SetCaption("Hello");
        // Serves the paints the setup has queued, so that a test begins with nothing left over
        // from it.
        platform.processPending();
    }

    // Clears the log before Repaint, so the result holds only text drawn by this one paint: one
    // operation for an enabled pane, two for a disabled one. Nothing pumps events here, because
    // Repaint draws before it returns.
    std::vector<RecordedOp> repaintedText() {
        log().clear();
        p->Repaint();
        return log().ops(OpKind::Text);
    }

    TCustomStatusPane* p = nullptr;
};

TEST_F(PaneCaptionTest, AlignmentAndOffsetPlaceTheCaption) {
    struct Case {
        TAlignment alignment;
        int offset;
        Point at;
        TextAnchor anchor;
    };
    // With the caption rectangle (2, 2, 98, 18), left is 2 + offset + 1, so 5 and 23; right is 98
    // - offset - 1, so 95 and 77. The centre is (2 + 98) / 2 = 50 whatever the offset. The top is
    // 2 + (16 - 10) / 2 = 5 in each case.
    const Case cases[] = {
        {taLeftJustify, 2, {5, 5}, TextAnchor::Left},    {taLeftJustify, 20, {23, 5}, TextAnchor::Left},
        {taRightJustify, 2, {95, 5}, TextAnchor::Right}, {taRightJustify, 20, {77, 5}, TextAnchor::Right},
        {taCenter, 2, {50, 5}, TextAnchor::Center},      {taCenter, 20, {50, 5}, TextAnchor::Center},
    };
    for (const Case& c : cases) {
        p->SetAlignment(c.alignment);
        p->SetCaptionOffset(c.offset);
        std::vector<RecordedOp> text = repaintedText();
        // Must stop the test on failure, since text[0] is read right after it.
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].from, c.at) << "alignment " << c.alignment << " offset " << c.offset;
        EXPECT_EQ(text[0].anchor, c.anchor);
        EXPECT_EQ(text[0].rect, (Rect{2, 2, 98, 18})) << "clipped to the caption rectangle";
        EXPECT_EQ(text[0].brush, (Rgb{0, 255, 0})) << "opaque on FillColor";
        EXPECT_EQ(text[0].fontColor, (Rgb{0, 0, 255}));
        EXPECT_EQ(text[0].text, "Hello");
    }
}

TEST_F(PaneCaptionTest, VerticalPlaceTruncatesTowardZero) {
    // The caption rectangle now runs from 2 to 19, so the text starts at 2 + 3 = 5.
    p->SetHeight(21);  // (17 - 10) / 2 = 3
    EXPECT_EQ(repaintedText().at(0).from.y, 5);
    // The rectangle runs from 2 to 6 and is lower than the text, which starts at 2 - 3 = -1.
    // Rounding down instead would give -2.
    p->SetHeight(8);  // (4 - 10) / 2 = -3, not -4
    EXPECT_EQ(repaintedText().at(0).from.y, -1);
}

// The highlight goes one pixel right of and below the normal place (5, 5) and fills the ground.
// The shadow follows at the normal place without a brush, as an opaque second text would wipe out
// the highlight.
TEST_F(PaneCaptionTest, DisabledPaneEmbossesItsCaption) {
    p->SetEnabled(false);
    std::vector<RecordedOp> text = repaintedText();
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].from, (Point{6, 6}));
    EXPECT_EQ(text[0].fontColor, (Rgb{255, 255, 255}));
    EXPECT_EQ(text[0].brush, (Rgb{0, 255, 0}));
    EXPECT_EQ(text[1].from, (Point{5, 5}));
    EXPECT_EQ(text[1].fontColor, (Rgb{128, 128, 128}));
    EXPECT_EQ(text[1].brush, std::nullopt) << "the shadow text is drawn clear over the highlight";
}

TEST_F(PaneCaptionTest, PaintDrawsTheGroundThenTheFrameThenTheCaption) {
    // Red differs from the green FillColor, so the pane's own ground can be told from other fills
    // in the log.
    p->SetColor(RGB(255, 0, 0));
    log().clear();
    p->Repaint();
    // The window repaints its ground under the pane first.
    std::vector<RecordedOp> ops;
    // Skips everything up to the first operation with a red brush, then keeps all but the clip
    // changes.
    for (const RecordedOp& op : log().ops())
        if (op.kind != OpKind::SetClip && (!ops.empty() || op.brush == Rgb{255, 0, 0})) ops.push_back(op);
    // One ground fill, four frame lines and one text. FillColor needs no fill of its own here,
    // because the opaque text brings it.
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].kind, OpKind::FillRect);
    EXPECT_EQ(ops[0].rect, (Rect{0, 0, 100, 20}));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(ops[i].kind, OpKind::Line);
    EXPECT_EQ(ops[5].kind, OpKind::Text);
}

// The headless backend whose screen measures text by a fixed rule: each
// character |height| / 2 pixels wide.
class FixedMetricsPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    Surface& screenSurface() override { return m_screen; }

private:
    // One pixel is enough, as the tests use this surface for measuring and read no drawing from
    // it.
    RecordingSurface m_screen{Size{1, 1}};
};

class AutoWidthTest : public PaneFixtureOn<FixedMetricsPlatform> {
protected:
    AutoWidthTest() {
        p = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 100, 20));
        p->Font()->SetHeight(-20);  // 10 pixels a character
    }
    TCustomStatusPane* p = nullptr;
};

// The additions to the text come to 2 x 1 + 2 + 6 = 10 at first and to 20 once CaptionOffset is
// 12. So 300 characters give 3000 + 20, and two characters at the later height of 40 give 2 x 20 +
// 20 = 60.
TEST_F(AutoWidthTest, WidthFollowsTheCaption) {
    p->SetAutoSize(true);
    EXPECT_EQ(p->Width(), 40) << "DefaultWidth for an empty caption";
    p->SetCaption("0123456789");
    EXPECT_EQ(p->Width(), 110) << "100 + 2 x BorderWidth + CaptionOffset + 6";
    p->SetCaptionOffset(12);
    EXPECT_EQ(p->Width(), 120);
    p->SetCaption("01234\n0123456789\n012");
    EXPECT_EQ(p->Width(), 120) << "the widest line";
    p->SetCaption(std::string(300, 'x'));
    EXPECT_EQ(p->Width(), 3020) << "a long caption is measured whole";
    p->SetCaption("");
    p->SetDefaultWidth(55);
    EXPECT_EQ(p->Width(), 55);
    p->Font()->SetHeight(-40);
    p->SetCaption("01");
    EXPECT_EQ(p->Width(), 60);
}

// Neither the caption nor DefaultWidth moves the width of 100 while AutoSize is off. Both are
// kept, and switching it on measures the ten characters: 100 + 10.
TEST_F(AutoWidthTest, WidthStaysWithoutAutoSize) {
    p->SetCaption("0123456789");
    p->SetDefaultWidth(55);
    EXPECT_EQ(p->Width(), 100);
    p->SetAutoSize(true);
    EXPECT_EQ(p->Width(), 110) << "turning AutoSize on sizes at once";
}

}  // namespace
}  // namespace hl::test
