// Placement by Align and Anchors from design values: the saver window's
// layout, with plain controls standing in for its components, at the design
// size, at 1024 x 768 and 800 x 600, and scaling by text height.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ui_fixture.h"
#include "ui/custom_panel.h"
#include "ui/definition_reader.h"
#include "ui/layout.h"

namespace hl::test {
namespace {

// The saver window's own settings and its controls at their design bounds,
// each control replaced by a panel, label or image of the framework.
constexpr const char* saverLayout = R"(object main: TForm
  Left = 96
  Top = 116
  BorderStyle = bsNone
  Caption = 'Merivane Clock'
  ClientHeight = 574
  ClientWidth = 792
  Color = 16116479
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  DesignSize = (
    792
    574)
  PixelsPerInch = 96
  TextHeight = 13
  object GradientBand3: TLabel
    Left = 0
    Top = 483
    Width = 792
    Height = 91
    Align = alBottom
    AutoSize = False
    Enabled = False
  end
  object ClockStatus1: TLabel
    Left = 0
    Top = 19
    Width = 792
    Height = 32
    Anchors = [akLeft, akTop, akRight]
    AutoSize = False
  end
  object Image5: TImage
    Left = 22
    Top = 229
    Width = 167
    Height = 309
    Anchors = [akLeft, akBottom]
  end
  object Image1: TImage
    Left = 445
    Top = 487
    Width = 311
    Height = 67
    Anchors = [akRight, akBottom]
  end
  object Label2: TLabel
    Left = 683
    Top = 619
    Width = 307
    Height = 69
    Anchors = [akRight, akBottom]
    AutoSize = False
    Caption = 'Merivane'
    Font.Charset = ANSI_CHARSET
    Font.Color = 14332159
    Font.Height = -68
    Font.Name = 'Black Chancery'
    Font.Style = [fsItalic]
    ParentFont = False
    Transparent = True
  end
  object Panel2: TPanel
    Left = 189
    Top = 88
    Width = 444
    Height = 395
    Anchors = [akLeft, akTop, akRight, akBottom]
    BevelOuter = bvNone
    Color = 14862079
    TabOrder = 0
    object AnalogClock1: TPanel
      Left = 0
      Top = 0
      Width = 444
      Height = 395
      Align = alClient
      BevelInner = bvNone
      BevelOuter = bvNone
      Color = 16116479
      TabOrder = 0
    end
  end
end
)";

/// The layout definition as made at another resolution.
std::string layoutStoredAt(int pixelsPerInch) {
    std::string text = saverLayout;
    text.replace(text.find("PixelsPerInch = 96"), 18, "PixelsPerInch = " + std::to_string(pixelsPerInch));
    return text;
}

class LayoutTest : public UiFixture {
protected:
    explicit LayoutTest(HeadlessOptions options = {}, const std::string& text = saverLayout) : UiFixture(options) {
        form = app.CreateForm<TForm>();
        DefinitionReader(app.Classes()).read(*form, text, "layout.def");
    }

    // Finds a control by name through the form, including AnalogClock1, which sits inside Panel2:
    // the form owns nested controls as well as its direct children. A missing name and a component
    // that isn't a control both end in the exception, which fails the test with the name instead
    // of dereferencing null.
    TControl& control(const char* name) {
        auto* c = dynamic_cast<TControl*>(form->FindComponent(name));
        if (!c) throw std::runtime_error(std::string("no control ") + name);
        return *c;
    }

    /// The expected bounds of every control at client size W x H.
    void expectLayout(int W, int H) {
        // Names the size in each failure message, because several tests share these checks and
        // some call them more than once.
        SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));
        EXPECT_EQ(form->ClientWidth(), W);
        EXPECT_EQ(form->ClientHeight(), H);
        // Docked to the bottom, the band keeps its height of 91 and takes the full width; at the
        // design height its top is 574 - 91 = 483.
        EXPECT_EQ(control("GradientBand3").BoundsRect(), Rect::fromBounds(0, H - 91, W, 91));
        EXPECT_EQ(control("ClockStatus1").BoundsRect(), Rect::fromBounds(0, 19, W, 32));
        // Anchored left and bottom, so the distance from its top to the client bottom stays at 574
        // - 229 = 345, and the size is fixed.
        EXPECT_EQ(control("Image5").BoundsRect(), Rect::fromBounds(22, H - 345, 167, 309));
        // Anchored right and bottom: its left edge stays 792 - 445 = 347 from the right side, its
        // top 574 - 487 = 87 from the bottom.
        EXPECT_EQ(control("Image1").BoundsRect(), Rect::fromBounds(W - 347, H - 87, 311, 67));
        // The stored top of 619 lies below the design height of 574, so the label stays 619 - 574
        // = 45 under the client area at any size. Its left edge keeps 792 - 683 = 109 from the
        // right.
        EXPECT_EQ(control("Label2").BoundsRect(), Rect::fromBounds(W - 109, H + 45, 307, 69));
        // Anchored on all four sides, the panel keeps its top left corner and takes up the whole
        // change: 792 - 444 = 348 and 574 - 395 = 179 are the parts of the client area it leaves
        // free.
        EXPECT_EQ(control("Panel2").BoundsRect(), Rect::fromBounds(189, 88, W - 348, H - 179));
        // Bounds are relative to the parent, so the client-docked child starts at 0, 0 and has the
        // panel's size. With both bevels off, nothing is taken from the panel's area.
        EXPECT_EQ(control("AnalogClock1").BoundsRect(), Rect::fromBounds(0, 0, W - 348, H - 179));
    }

    TForm* form = nullptr;
};

TEST_F(LayoutTest, DesignSizeGivesBackTheStoredBounds) { expectLayout(792, 574); }

TEST_F(LayoutTest, WorkedExampleAt1024x768) {
    form->SetBounds(0, 0, 1024, 768);
    expectLayout(1024, 768);
    // The worked example's figures, written out.
    EXPECT_EQ(control("GradientBand3").Top(), 677);
    EXPECT_EQ(control("Image5").Top(), 423);
    EXPECT_EQ(control("Image1").BoundsRect(), Rect::fromBounds(677, 681, 311, 67));
    EXPECT_EQ(control("Label2").BoundsRect(), Rect::fromBounds(915, 813, 307, 69));
    EXPECT_EQ(control("Panel2").BoundsRect(), Rect::fromBounds(189, 88, 676, 589));
}

TEST_F(LayoutTest, SmallerDisplayAt800x600) {
    // Still larger than the design size, by 8 across and 26 down, so controls grow or move
    // outwards here too: Panel2 goes from 444 x 395 to 452 x 421.
    form->SetBounds(0, 0, 800, 600);
    expectLayout(800, 600);
    EXPECT_EQ(control("Panel2").Width(), 452);
    EXPECT_EQ(control("Panel2").Height(), 421);
    EXPECT_EQ(control("Image5").Top(), 255);
    EXPECT_EQ(control("Image1").Left(), 453);
    EXPECT_EQ(control("Image1").Top(), 513);
    EXPECT_EQ(control("GradientBand3").Top(), 509);
}

TEST_F(LayoutTest, WidthThenHeightEqualsOneChange) {
    // As activation does it: top, left, width, height one after another.
    form->SetTop(0);
    form->SetLeft(0);
    // Between these two calls the form is laid out at 1024 x 574. The end result matches a single
    // change because placement starts from the design values, not from the bounds the previous
    // step left behind.
    form->SetWidth(1024);
    form->SetHeight(768);
    expectLayout(1024, 768);
    // And back down and up again: nothing drifts.
    form->SetHeight(600);
    form->SetWidth(800);
    expectLayout(800, 600);
    form->SetBounds(0, 0, 792, 574);
    expectLayout(792, 574);
}

TEST_F(LayoutTest, ShownWindowFollowsTheNativeClientSize) {
    form->Show();
    platform.processPending();
    // Showing centres the form on the display; moving it to 0, 0 makes screen and client
    // coordinates agree, so the native bounds below can be compared with the layout's figures.
    form->SetBounds(0, 0, 1024, 768);
    platform.processPending();
    expectLayout(1024, 768);
    auto& panel = dynamic_cast<TWinControl&>(control("Panel2"));
    EXPECT_EQ(platform.screenBounds(panel.window()), Rect::fromBounds(189, 88, 676, 589));
    auto& clock = dynamic_cast<TWinControl&>(control("AnalogClock1"));
    // The same rectangle as the panel's, this time in screen coordinates: the child's own 0, 0
    // plus the panel's 189, 88.
    EXPECT_EQ(platform.screenBounds(clock.window()), Rect::fromBounds(189, 88, 676, 589));
}

TEST(LayoutMath, AnchorsKeepDesignDistances) {
    const Rect design = Rect::fromBounds(10, 20, 30, 40);
    const Size designParent{100, 200};
    const Size parent{150, 260};  // 50 wider, 60 taller
    struct Case {
        TAnchors anchors;
        Rect expected;
    } cases[] = {
        {anchorBit(akLeft) | anchorBit(akTop), Rect::fromBounds(10, 20, 30, 40)},
        {anchorBit(akRight) | anchorBit(akBottom), Rect::fromBounds(60, 80, 30, 40)},
        {anchorBit(akLeft) | anchorBit(akRight) | anchorBit(akTop), Rect::fromBounds(10, 20, 80, 40)},
        {anchorBit(akTop) | anchorBit(akBottom) | anchorBit(akLeft), Rect::fromBounds(10, 20, 30, 100)},
        {0, Rect::fromBounds(35, 50, 30, 40)},  // neither side: half the change
    };
    // The parent grows by 50 and 60. One far anchor moves the control: 10 + 50 = 60 and 20 + 60 =
    // 80. Both anchors on an axis stretch it: 30 + 50 = 80 wide, or 40 + 60 = 100 high. With none,
    // it moves by half: 10 + 25 = 35 and 20 + 30 = 50.
    for (const Case& c : cases) EXPECT_EQ(anchoredBounds(design, designParent, parent, c.anchors), c.expected);
}

TEST(LayoutMath, DockingTakesFromTheFreeArea) {
    // Each call cuts its strip off this rectangle, so the order of the calls matters. Top and
    // bottom take 10 and 20, leaving a height of 70 for the sides; left and right take 30 and 40,
    // leaving 200 - 70 = 130 for the client. A docked control keeps its own depth, but its stored
    // position is ignored.
    Rect free{0, 0, 200, 100};
    EXPECT_EQ(dockedBounds(alTop, Rect::fromBounds(5, 5, 50, 10), free), Rect::fromBounds(0, 0, 200, 10));
    EXPECT_EQ(dockedBounds(alBottom, Rect::fromBounds(5, 5, 50, 20), free), Rect::fromBounds(0, 80, 200, 20));
    EXPECT_EQ(dockedBounds(alLeft, Rect::fromBounds(5, 5, 30, 7), free), Rect::fromBounds(0, 10, 30, 70));
    EXPECT_EQ(dockedBounds(alRight, Rect::fromBounds(5, 5, 40, 7), free), Rect::fromBounds(160, 10, 40, 70));
    EXPECT_EQ(dockedBounds(alClient, Rect::fromBounds(5, 5, 1, 1), free), Rect::fromBounds(30, 10, 130, 70));
}

TEST_F(UiFixture, DockedPanelFollowsItsParentsBevels) {
    // The about window's strip: docked left, full height, its own width.
    TForm* form = app.CreateForm<TForm>();
    form->SetBounds(0, 0, 388, 203);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 49, 10);
    // Docking takes effect at once. The width of 49 set before survives, while the height of 10
    // gives way to the parent's.
    panel->SetAlign(alLeft);
    EXPECT_EQ(panel->BoundsRect(), Rect::fromBounds(0, 0, 49, 203));
    form->SetHeight(100);
    EXPECT_EQ(panel->BoundsRect(), Rect::fromBounds(0, 0, 49, 100));
    // Inside a panel with a bevel and a border, a client-docked child keeps
    // clear of both.
    auto* outer = new TPanel(form);
    outer->SetParent(form);
    outer->SetBevelWidth(2);
    outer->SetBorderWidth(3);
    outer->SetBounds(100, 0, 100, 60);
    auto* inner = new TPanel(form);
    inner->SetParent(outer);
    inner->SetAlign(alClient);
    // The inset is the bevel width plus the border width, 2 + 3 = 5 on every side, so 100 x 60
    // leaves 90 x 50.
    EXPECT_EQ(inner->BoundsRect(), Rect::fromBounds(5, 5, 90, 50));
}

/// The same window as made at 78 pixels per inch, where the window font's
/// text height in logical pixels comes out as 16 instead of the stored 13.
class ScaledLayoutTest : public LayoutTest {
protected:
    ScaledLayoutTest() : LayoutTest({}, layoutStoredAt(78)) {}
};

TEST_F(ScaledLayoutTest, ScalesStoredValuesByTheTextHeight) {
    EXPECT_EQ(form->TextHeight(), 16);
    // 792 x 16 / 13 = 974.8, 574 x 16 / 13 = 706.5.
    EXPECT_EQ(form->ClientWidth(), 975);
    EXPECT_EQ(form->ClientHeight(), 706);
    // Each value is scaled by 16 / 13 and rounded to the nearest: 189 gives 232.6, so 233; 88
    // gives 108.3, so 108; 444 gives 546.5 (546.46), so 546; 395 gives 486.2, so 486.
    EXPECT_EQ(control("Panel2").BoundsRect(), Rect::fromBounds(233, 108, 546, 486));
    EXPECT_EQ(control("ClockStatus1").BoundsRect(), Rect::fromBounds(0, 23, 975, 39));
    // The label's own font goes from -68 to -83.7, rounded to -84; the form's goes from -11 to
    // -13.5 (-13.54), rounded to -14.
    EXPECT_EQ(control("Label2").Font()->Height(), -84) << "a font of its own is scaled";
    EXPECT_EQ(form->Font()->Height(), -14);
    EXPECT_EQ(control("ClockStatus1").Font()->Height(), -14) << "a parent font follows the scaled form font";
    // The scaled values are the design values from then on.
    form->SetBounds(0, 0, 1024, 768);
    // The panel grows by the form's change from its scaled size, 1024 - 975 = 49 and 768 - 706 =
    // 62. The band's height of 91 x 16 / 13 = 112 stays fixed.
    EXPECT_EQ(control("Panel2").BoundsRect(), Rect::fromBounds(233, 108, 546 + 49, 486 + 62));
    EXPECT_EQ(control("GradientBand3").BoundsRect(), Rect::fromBounds(0, 768 - 112, 1024, 112));
}

TEST(ScaleBound, TheTextHeightRatioStaysWithinAFifthAndFiveTimes) {
    struct Case {
        int storedPpi, textHeight, clientWidth;
    } cases[] = {
        {19, 65, 3960},      // 13 x 96 / 19 = 65.7: beyond the bound of 500 %
        {1, 65, 3960},       // a definition made at 1 pixel per inch
        {10000, 3, 183},     // a fifth: 13 / 5 = 2.6, 792 x 3 / 13 = 182.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored at " + std::to_string(c.storedPpi) + " ppi");
        HeadlessPlatform platform;
        TApplication app(platform);
        TForm* form = app.CreateForm<TForm>();
        DefinitionReader(app.Classes()).read(*form, layoutStoredAt(c.storedPpi), "layout.def");
        EXPECT_EQ(form->TextHeight(), c.textHeight);
        EXPECT_EQ(form->ClientWidth(), c.clientWidth);
    }
}

TEST(ScaleBound, AMonitorOfAnyDensityLeavesTheDesignAsItIs) {
    // The form works in logical pixels; only its windows draw at the
    // monitor's scale (to 5, as at 960 ppi, which draws as 480).
    for (int ppi : {60, 120, 144, 192, 288, 960}) {
        SCOPED_TRACE(std::to_string(ppi) + " ppi");
        HeadlessOptions options;
        options.pixelsPerInch = ppi;
        HeadlessPlatform platform(options);
        TApplication app(platform);
        TForm* form = app.CreateForm<TForm>();
        DefinitionReader(app.Classes()).read(*form, saverLayout, "layout.def");
        EXPECT_EQ(form->TextHeight(), 13);
        EXPECT_EQ(form->ClientWidth(), 792);
        EXPECT_EQ(form->Font()->Height(), -11);
    }
}

}  // namespace
}  // namespace hl::test
