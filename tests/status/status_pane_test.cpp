/*
 * Checks how a status pane draws, colours and blinks, and how it is tied to the objects it shares
 * with other panes. Most tests place panes on the fixture's form, set properties, let the platform
 * serve paints or advance its clock, and then read back pixels or properties. Blinking panes share
 * one list, which holds the phase and the intervals for all of them and exists only while there
 * are panes. A frame controller likewise keeps a list of its panes, and the link has to be undone
 * whichever side goes first.
 */
#include "status/status_pane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status/blink_list.h"
#include "status/frame_controller.h"
#include "tests/status/pane_fixture.h"
#include "tests/support/test_printers.h"

namespace hl::test {
namespace {

// A TColor has red in its lowest byte: 255 + 128 x 256 + 192 x 65536 = 12615935. The Rgb constant
// below is the same colour in the form in which pixels are read.
constexpr TColor pink = 12615935;  // RGB 255, 128, 192
constexpr Rgb pinkRgb{255, 128, 192};
constexpr Rgb whiteRgb{255, 255, 255};
constexpr Rgb greenRgb{0, 255, 0};

class StatusPaneTest : public PaneFixture {
protected:
    // The pane's pixels as rows of letters: P pink, W white, F the fill
    // colour green, '?' anything else.
    std::vector<std::string> rows(const TControl& c) {
        // The form is the pane's parent, so the pane's Left and Top can be used directly as
        // coordinates in the form's client image.
        Image image = platform.clientImage(form->window());
        std::vector<std::string> rows;
        for (int y = c.Top(); y < c.Top() + c.Height(); ++y) {
            std::string row;
            for (int x = c.Left(); x < c.Left() + c.Width(); ++x) {
                Rgb p = image.at(x, y);
                row += p == pinkRgb ? 'P' : p == whiteRgb ? 'W' : p == greenRgb ? 'F' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// In the 8 x 6 pane the border takes the outermost pixels and the outline rows 1 and 4 and columns
// 1 and 6. Its four corners, such as (1, 1), keep the pane's colour. That leaves (2, 2, 6, 4) for
// the caption, which is pink at first because FillColor still follows Color.
TEST_F(StatusPaneTest, FlatFrameIsTheOutlineInsideTheBorderWithoutItsCorners) {
    auto* p = pane<TCustomStatusPane>(Rect::fromBounds(10, 10, 8, 6));
    p->SetColor(pink);
    p->SetFlatColor(clWhite);  // lightened by 30 it stays white
    platform.processPending();
    const std::vector<std::string> expected{"PPPPPPPP", "PPWWWWPP", "PWPPPPWP", "PWPPPPWP", "PPWWWWPP", "PPPPPPPP"};
    EXPECT_EQ(rows(*p), expected);
    p->SetFillColor(RGB(0, 255, 0));
    platform.processPending();
    const std::vector<std::string> filled{"PPPPPPPP", "PPWWWWPP", "PWFFFFWP", "PWFFFFWP", "PPWWWWPP", "PPPPPPPP"};
    EXPECT_EQ(rows(*p), filled) << "the caption rectangle is filled with FillColor";
}

TEST_F(StatusPaneTest, FlatOutlineColourIsFlatColorShiftedByTheAdjustment) {
    struct Case {
        TColor flatColor;
        int adjustment;
        Rgb expected;
    };
    // The adjustment is not simply added to each channel: 30 takes 128 to 159, not 158, and -30
    // takes it to 96, not 98. A system colour is resolved first and then shifted in the same way.
    const Case cases[] = {
        {RGB(128, 128, 128), 0, {128, 128, 128}},
        {RGB(128, 128, 128), 30, {159, 159, 159}},
        {RGB(128, 128, 128), -30, {96, 96, 96}},
        {clBtnShadow, 0, {128, 128, 128}},  // the system colour as the scheme has it
        {clBtnShadow, 30, {159, 159, 159}},
    };
    auto* p = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 30, 10));
    for (const Case& c : cases) {
        p->SetFlatColor(c.flatColor);
        p->SetFlatColorAdjustment(c.adjustment);
        platform.processPending();
        // With a border of 1 the point (5, 1) lies on the top row of the outline, clear of its
        // corner.
        EXPECT_EQ(platform.clientImage(form->window()).at(5, 1), c.expected) << c.flatColor << " by " << c.adjustment;
    }
}

TEST_F(StatusPaneTest, CaptionBoundsStayInsideBorderAndFrame) {
    struct Case {
        TFrameStyle style;
        int inset;
    };
    // The inset is the room a style takes on each side within the border. fsFlatRounded takes
    // none, unlike fsFlat, so a caption may reach its outline.
    const Case cases[] = {{fsNone, 0},       {fsFlatRounded, 0}, {fsFlat, 1},      {fsStatus, 1},
                          {fsPopup, 1},      {fsGroove, 2},      {fsBump, 2},      {fsLowered, 2},
                          {fsButtonDown, 2}, {fsRaised, 2},      {fsButtonUp, 2},  {fsFlatBold, 2}};
    auto* p = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 100, 20));
    for (int border : {0, 1, 3}) {
        p->SetBorderWidth(border);
        for (const Case& c : cases) {
            p->SetFrameStyle(c.style);
            // A border of 3 and a groove of 2 give k = 5 and the rectangle (5, 5, 95, 15).
            const int k = border + c.inset;
            EXPECT_EQ(p->CaptionBounds(), (Rect{k, k, 100 - k, 20 - k})) << "style " << c.style << " border " << border;
        }
    }
}

TEST_F(StatusPaneTest, FillColorFollowsColorUntilSetAndAgainWhenParentFillColorReturns) {
    // Set before the pane is made, so the pane has to pick up a colour that is already there.
    form->SetColor(RGB(10, 20, 30));
    auto* p = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 50, 20));
    EXPECT_TRUE(p->ParentColor());
    EXPECT_EQ(p->Color(), RGB(10, 20, 30));
    EXPECT_EQ(p->FillColor(), RGB(10, 20, 30)) << "a new pane's caption ground is its colour";

    form->SetColor(RGB(40, 50, 60));
    EXPECT_EQ(p->FillColor(), RGB(40, 50, 60)) << "follows the parent's colour through Color";

    // Setting FillColor also clears ParentFillColor, and that is what cuts the link to Color.
    p->SetFillColor(RGB(0, 255, 0));
    EXPECT_FALSE(p->ParentFillColor());
    p->SetColor(pink);
    EXPECT_EQ(p->FillColor(), RGB(0, 255, 0)) << "a set FillColor stays when Color changes";
    platform.processPending();
    // (0, 0) is in the border, which shows Color, and (10, 10) is in the caption rectangle, which
    // shows FillColor.
    EXPECT_EQ(platform.clientImage(form->window()).at(0, 0), pinkRgb);
    EXPECT_EQ(platform.clientImage(form->window()).at(10, 10), greenRgb);

    // The copy is made as the flag is set, with no further change of Color needed.
    p->SetParentFillColor(true);
    EXPECT_EQ(p->FillColor(), pink) << "ParentFillColor copies Color into FillColor";
}

TEST_F(StatusPaneTest, LongCaptionIsCutAtBothEdgesOfTheCaptionRectangle) {
    // The caption rectangle is (2, 2, 58, 22) within the pane. Rows and columns of r below count
    // from the pane's corner, not the form's.
    auto* p = pane<TCustomStatusPane>(Rect::fromBounds(20, 20, 60, 24));
    p->SetColor(pink);
    p->SetFlatColor(clWhite);
    p->SetFillColor(RGB(0, 255, 0));
    p->Font()->SetName("DejaVu Sans");
    p->Font()->SetHeight(-16);
    p->Font()->SetColor(clBlack);
    p->SetAlignment(taCenter);
    // Full blocks: glyphs without side bearings, ink from edge to edge.
    p->SetCaption("\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588");
    platform.processPending();
    std::vector<std::string> r = rows(*p);
    // Border and outline are untouched; glyphs reach both edges of the caption rectangle.
    for (int y = 0; y < 24; ++y) {
        EXPECT_EQ(r[y][0], 'P') << y;
        EXPECT_EQ(r[y][59], 'P') << y;
        if (y >= 2 && y < 22) {
            EXPECT_EQ(r[y][1], 'W') << y;
            EXPECT_EQ(r[y][58], 'W') << y;
        }
    }
    // Columns 2 to 57 of the outline's top and bottom rows, that is, without the two corners.
    EXPECT_EQ(r[1].substr(2, 56), std::string(56, 'W'));
    EXPECT_EQ(r[22].substr(2, 56), std::string(56, 'W'));
    // FillColor is green, so a pixel in the column that is not F must come from a glyph. Columns 2
    // and 57 are the first and last inside the caption rectangle, and ink in both shows that the
    // centred text runs over on each side.
    auto inked = [&](int x) {
        for (int y = 2; y < 22; ++y)
            if (r[y][x] != 'F') return true;
        return false;
    };
    EXPECT_TRUE(inked(2)) << "cut at the left edge";
    EXPECT_TRUE(inked(57)) << "cut at the right edge";
}

TEST_F(StatusPaneTest, PaneNoWiderThanBorderAndFrameShowsNoText) {
    // One pane is too narrow and the other too low: border and outline take 2 pixels on each side,
    // so a size of 4 leaves nothing between them.
    for (Rect bounds : {Rect::fromBounds(10, 10, 4, 30), Rect::fromBounds(50, 10, 40, 4)}) {
        auto* p = pane<TCustomStatusPane>(bounds);
        p->SetColor(pink);
        p->SetFlatColor(clWhite);
        // The text is green and FillColor stays pink with Color, so an F in the rows could come
        // only from the caption.
        p->Font()->SetColor(RGB(0, 255, 0));
        p->Font()->SetHeight(-30);
        p->SetCaption("MMMM");
        EXPECT_TRUE(p->CaptionBounds().isEmpty());
        platform.processPending();
        for (const std::string& row : rows(*p)) EXPECT_EQ(row.find('F'), std::string::npos) << row;
    }
}

// The time is counted from the moment blinking starts, and each advance adds to it. Checks one
// millisecond before a switch and again at the switch pin down its exact time.
TEST_F(StatusPaneTest, BlinkingPanesSwitchColoursInStep) {
    auto* a = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 50, 20));
    auto* b = pane<TCustomStatusPane>(Rect::fromBounds(0, 30, 50, 20));
    auto* still = pane<TCustomStatusPane>(Rect::fromBounds(0, 60, 50, 20));
    for (auto* p : {a, b, still}) p->Font()->SetColor(clBlack);
    a->SetBlinking(true);
    b->SetBlinking(true);
    b->SetBlinkColor(RGB(0, 255, 0));

    platform.advance(500);  // the first tick switches to the normal colour
    EXPECT_EQ(a->CurrentTextColor(), clBlack);
    EXPECT_EQ(b->CurrentTextColor(), clBlack);
    platform.advance(499);
    EXPECT_EQ(a->CurrentTextColor(), clBlack);
    platform.advance(1);
    // t = 1000, the first switch into the blink phase. Pane a has set no BlinkColor and shows
    // clHighlight, while b shows its own colour.
    EXPECT_EQ(a->CurrentTextColor(), clHighlight);
    EXPECT_EQ(b->CurrentTextColor(), RGB(0, 255, 0));
    EXPECT_EQ(still->CurrentTextColor(), clBlack) << "a pane that does not blink keeps its colour";

    // The blink-phase length is shared: set on one pane, read on all, in
    // force from the next switch into the blink phase.
    a->SetBlinkIntervalOn(200);
    EXPECT_EQ(b->BlinkIntervalOn(), 200);
    EXPECT_EQ(still->BlinkIntervalOn(), 200);
    // The interval was changed at t = 1000, when a phase of 500 was already running, so that phase
    // lasts until 1500. After 500 in the normal colour the next blink phase starts at 2000 and is
    // the first to last 200.
    platform.advance(499);  // t = 1499: the running period is not cut short
    EXPECT_EQ(b->CurrentTextColor(), RGB(0, 255, 0));
    platform.advance(1);  // t = 1500
    EXPECT_EQ(b->CurrentTextColor(), clBlack);
    platform.advance(500);  // t = 2000
    EXPECT_EQ(b->CurrentTextColor(), RGB(0, 255, 0));
    platform.advance(199);
    EXPECT_EQ(a->CurrentTextColor(), clHighlight);
    platform.advance(1);  // t = 2200
    EXPECT_EQ(a->CurrentTextColor(), clBlack);
    EXPECT_EQ(b->CurrentTextColor(), clBlack);
}

TEST_F(StatusPaneTest, BlinkingTurnedOffInTheBlinkPhaseRestoresTheColourAtOnce) {
    auto* p = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 80, 20));
    p->SetColor(pink);
    p->Font()->SetColor(clWhite);
    p->Font()->SetHeight(-16);
    p->SetBlinkColor(RGB(0, 255, 0));
    p->SetCaption("MMMM");
    p->SetBlinking(true);
    // The tick at 500 gives the normal colour and the one at 1000 the blink colour, so the pane is
    // now in the blink phase.
    platform.advance(1000);
    ASSERT_EQ(p->CurrentTextColor(), RGB(0, 255, 0));
    p->Font()->SetColor(RGB(255, 0, 0));
    EXPECT_EQ(p->CurrentTextColor(), RGB(0, 255, 0)) << "a new font colour waits for the normal phase";
    p->SetBlinking(false);
    EXPECT_EQ(p->CurrentTextColor(), RGB(255, 0, 0));
    // Drawn at once: no pending paint is served before this read.
    Image image = platform.clientImage(form->window());
    // Looks for pure red and pure green only, since the edges of glyphs may be blended with the
    // ground.
    bool red = false, green = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            red = red || image.at(x, y) == Rgb{255, 0, 0};
            green = green || image.at(x, y) == greenRgb;
        }
    EXPECT_TRUE(red);
    EXPECT_FALSE(green);
}

TEST_F(StatusPaneTest, BlinkListLivesFromTheFirstPaneToTheLast) {
    // The fixture has made a form but no pane. The instance is shared by the whole process, so
    // this also needs the panes of earlier tests to be gone.
    EXPECT_EQ(TBlinkingControlsList::Instance(), nullptr);
    auto* a = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 50, 20));
    auto* b = pane<TCustomStatusPane>(Rect::fromBounds(0, 30, 50, 20));
    ASSERT_NE(TBlinkingControlsList::Instance(), nullptr);
    // Set through a and read through b after a is gone, which shows that the interval is held by
    // the list and not by the pane.
    a->SetBlinkIntervalOff(300);
    a->Free();
    EXPECT_EQ(b->BlinkIntervalOff(), 300) << "the list stays while a pane remains";
    b->Free();
    EXPECT_EQ(TBlinkingControlsList::Instance(), nullptr);
    auto* c = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 50, 20));
    EXPECT_EQ(c->BlinkIntervalOff(), 500) << "a new list starts afresh";
    // A new list starts in phase 1, and its first tick switches to the normal colour.
    EXPECT_EQ(TBlinkingControlsList::Instance()->BlinkPhase(), 1);
}

TEST_F(StatusPaneTest, MouseEnterAndLeaveReachTheHandlers) {
    auto* p = pane<TCustomStatusPane>(Rect::fromBounds(50, 50, 40, 20));
    std::vector<std::string> events;
    p->OnMouseEnter = [&](TComponent* sender) { events.push_back(sender == p ? "enter" : "?"); };
    p->OnMouseLeave = [&](TComponent* sender) { events.push_back(sender == p ? "leave" : "?"); };
    // Puts the pointer outside the pane first, so that the next move is a real entry. The move
    // from (60, 60) to (70, 60) stays inside and must add no event.
    platform.mouseMove(Point{10, 10});
    platform.mouseMove(Point{60, 60});
    platform.mouseMove(Point{70, 60});
    platform.mouseMove(Point{10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(StatusPaneTest, FrameControllerLinkIsDroppedFromEitherSide) {
    auto* controller = new TFrameController(form);
    auto* a = pane<TCustomStatusPane>(Rect::fromBounds(0, 0, 50, 20));
    auto* b = pane<TCustomStatusPane>(Rect::fromBounds(0, 30, 50, 20));
    a->SetFrameController(controller);
    b->SetFrameController(controller);
    ASSERT_EQ(controller->ControlCount(), 2);
    a->Free();
    ASSERT_EQ(controller->ControlCount(), 1) << "a destroyed pane leaves the controller";
    // The remaining entry has moved to index 0, so the list has no gap where a was.
    EXPECT_EQ(controller->Controls(0), b);
    // The pane outlives its controller here, and its pointer has to be cleared or it would dangle.
    controller->Free();
    EXPECT_EQ(b->FrameController(), nullptr) << "a destroyed controller is unlinked";
    auto* other = new TFrameController(form);
    b->SetFrameController(other);
    // The third way to undo the link: both objects live on, and the controller must still forget
    // the pane.
    b->SetFrameController(nullptr);
    EXPECT_EQ(other->ControlCount(), 0);
}

}  // namespace
}  // namespace hl::test
