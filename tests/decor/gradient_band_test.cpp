// The gradient band on a form: its shading, its writers and its definition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "decor/gradient_band.h"
#include "decor/register_classes.h"
#include "tests/decor/decor_test_support.h"
#include "tests/support/test_printers.h"
#include "ui/application.h"
#include "ui/form.h"

namespace hl {
namespace {

constexpr TColor kGround = 16116479;     // RGB (255, 234, 245)
constexpr TColor kHighlight = 14663679;  // RGB (255, 191, 223)
// Blue without any red: both band colours have red 255, so a pixel of the form can't be mistaken
// for one of the band. Its packed value is 16711680, the Color in the form definition below.
constexpr TColor kFormColor = RGB(0, 0, 255);

/// Row y of the saver band, 91 rows high (see the shading tests).
Rgb saverBandRow(int y) {
    // k counts rows up from the bottom, where the highlight lies. The top row has k = 90: green is
    // 191 + 90 * 30967 / 65536 = 233.5, cut to 233, and blue is cut to 244. That is one level
    // short of the ground colour (255, 234, 245), since the 91st step would fall outside the band.
    const int k = 90 - y;
    return Rgb{255, std::uint8_t((191 * 65536 + k * 30967) >> 16), std::uint8_t((223 * 65536 + k * 15843) >> 16)};
}

/// A borderless form on the headless backend, with the decoration classes registered.
struct Scene {
    explicit Scene(HeadlessOptions options = {}, Size client = {792, 574}) : platform(options), app(platform) {
        // Registration comes first so that a definition read into the form later can create a
        // TGradientBand by its class name.
        registerDecorClasses(app.Classes());
        form = app.CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, client.width, client.height);
        form->SetColor(kFormColor);
        form->Show();
    }

    TGradientBand* addBand(Rect bounds, TOrientation orientation, THighlightLocation location) {
        auto* band = new TGradientBand(form);
        band->SetParent(form);
        // Orientation goes before the bounds: a change of orientation exchanges width and height,
        // so setting it afterwards would turn a band of 792 x 91 into one of 91 x 792.
        band->SetOrientation(orientation);
        band->SetBounds(bounds.left, bounds.top, bounds.width(), bounds.height());
        band->SetColor(kGround);
        band->SetHighlightColor(kHighlight);
        band->SetHighlightLocation(location);
        return band;
    }

    Image paint() {
        // Invalidating the form first makes the pending work include a full repaint, so the image
        // shows the band's current properties whatever was painted before.
        form->Invalidate();
        platform.processPending();
        return platform.clientImage(form->window());
    }

    // The platform must outlive the application built on it, so it is declared first.
    HeadlessPlatform platform;
    TApplication app;
    TForm* form = nullptr;
};

/// The saver window's band object, as the shipped definition holds it.
std::string saverBandDefinition() {
    std::ifstream in(std::string(HL_SOURCE_DIR) + "/saver/main.def");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // The object is cut out of the text by its indentation. Its own closing line is the first
    // "end" indented by exactly two blanks; those of deeper objects have more and don't match. A
    // file that can't be read leaves the text empty, and the result is then empty too.
    const std::size_t start = all.find("  object GradientBand3: TGradientBand");
    const std::size_t end = all.find("\n  end\n", start);
    if (start == std::string::npos || end == std::string::npos) return {};
    // The 7 is the length of the closing pattern with both of its line breaks. The piece thus ends
    // in a line break, and the form's own "end" can be appended directly.
    return all.substr(start, end + 7 - start);
}

/// A form definition at the saver's design size holding the saver's band.
std::string formWithSaverBand() {
    return "object Form1: TForm\n"
           "  BorderStyle = bsNone\n"
           "  ClientHeight = 574\n"
           "  ClientWidth = 792\n"
           "  Color = 16711680\n"
           "  DesignSize = (\n    792\n    574)\n"
           "  PixelsPerInch = 96\n"
           "  TextHeight = 13\n" +
           saverBandDefinition() + "end\n";
}

TEST(GradientBand, SaverBandFromTheDefinitionAtEveryDisplaySize) {
    // An empty definition would still give a readable form, so the cause is reported here instead
    // of as a missing band further down.
    ASSERT_FALSE(saverBandDefinition().empty()) << "saver/main.def holds no GradientBand3";
    for (Size display : {Size{792, 574}, Size{1024, 768}, Size{1920, 1080}}) {
        SCOPED_TRACE(display);
        HeadlessOptions options;
        options.display = display;
        Scene scene(options);
        // The form is read at its design size of 792 x 574 and resized only afterwards, so that
        // the band has to follow the form by its anchors.
        scene.form->ReadDefinition(formWithSaverBand(), "form with the saver band");
        auto* band = dynamic_cast<TGradientBand*>(scene.form->FindComponent("GradientBand3"));
        ASSERT_NE(band, nullptr);
        // Orientation came after the size: the size stays as defined.
        EXPECT_EQ(band->BoundsRect(), Rect::fromBounds(0, 483, 792, 91));
        EXPECT_FALSE(band->Enabled());

        scene.form->SetBounds(0, 0, display.width, display.height);
        // The band keeps its height of 91 and sticks to the bottom while its width follows the
        // form: at 1920 x 1080 it starts at row 989.
        EXPECT_EQ(band->BoundsRect(), Rect::fromBounds(0, display.height - 91, display.width, 91));
        const Image image = scene.paint();
        for (int y = 0; y < 91; ++y) {
            const int screenY = display.height - 91 + y;
            ASSERT_EQ(rowOf(image, screenY), std::vector<Rgb>(std::size_t(display.width), saverBandRow(y))) << "row " << y;
        }
        // The row directly above the band still has the form's colour, so the shading doesn't
        // spill over its upper edge.
        EXPECT_EQ(image.at(0, display.height - 92), plainRgb(kFormColor));
    }
}

TEST(GradientBand, OrientationOnALiveBandExchangesWidthAndHeight) {
    Scene scene;
    auto* band = new TGradientBand(scene.form);
    band->SetParent(scene.form);
    EXPECT_EQ(band->Orientation(), orHorizontal);
    EXPECT_EQ(band->HighlightLocation(), hlCenter);
    EXPECT_EQ(band->HighlightColor(), clHighlight);
    EXPECT_EQ(band->Color(), clBtnFace);
    EXPECT_TRUE(band->ShowGradient());
    EXPECT_EQ(band->BoundsRect(), Rect::fromBounds(0, 0, 200, 2));

    // The default 200 x 2 becomes 2 x 200, with the corner in place. Setting the same orientation
    // again must not swap the sides back; only a change does.
    band->SetOrientation(orVertical);
    EXPECT_EQ(band->BoundsRect(), Rect::fromBounds(0, 0, 2, 200));
    band->SetOrientation(orVertical);
    EXPECT_EQ(band->BoundsRect(), Rect::fromBounds(0, 0, 2, 200));
    band->SetOrientation(orHorizontal);
    EXPECT_EQ(band->BoundsRect(), Rect::fromBounds(0, 0, 200, 2));
}

/// Where a band's colours lie for one orientation and highlight location.
struct ShadingCase {
    TOrientation orientation;
    THighlightLocation location;
    // The steps are cut to whole fractions and stop one short of the full distance, so the first
    // line may miss its colour by one level.
    Rgb nearStart;                 // within one level at column or row 0
    std::optional<Rgb> atMiddle;   // exactly, on the middle line
    Rgb atEnd;                     // exactly, at the last column or row
};

TEST(GradientBand, ShadingFollowsOrientationAndHighlightLocation) {
    const Rgb ground = plainRgb(kGround), highlight = plainRgb(kHighlight);
    const ShadingCase cases[] = {
        {orHorizontal, hlCenter, ground, highlight, ground},
        {orHorizontal, hlUpperLeft, highlight, std::nullopt, ground},
        {orHorizontal, hlLowerRight, ground, std::nullopt, highlight},
        {orVertical, hlCenter, ground, highlight, ground},
        {orVertical, hlUpperLeft, highlight, std::nullopt, ground},
        {orVertical, hlLowerRight, ground, std::nullopt, highlight},
    };
    for (const ShadingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", location " << c.location);
        Scene scene;
        const bool vertical = c.orientation == orVertical;
        // The band is 101 lines long and 6 across. The odd length gives a single middle line,
        // number 50, with 50 lines on either side.
        scene.addBand(vertical ? Rect::fromBounds(10, 20, 6, 101) : Rect::fromBounds(10, 20, 101, 6), c.orientation,
                      c.location);
        const Image image = scene.paint();
        // Every pixel across the band has the colour of its row (or column).
        auto at = [&](int along, int across) {
            return vertical ? image.at(10 + across, 20 + along) : image.at(10 + along, 20 + across);
        };
        // Once the lines are known to be uniform across the band, the checks below need to look at
        // one pixel per line.
        for (int along = 0; along < 101; ++along)
            for (int across = 1; across < 6; ++across) ASSERT_EQ(at(along, across), at(along, 0));
        const Rgb start = at(0, 0);
        // Green and blue are compared and red is not, since it is 255 in both colours.
        EXPECT_LE(std::abs(start.g - c.nearStart.g), 1) << start;
        EXPECT_LE(std::abs(start.b - c.nearStart.b), 1) << start;
        if (c.atMiddle) {
            EXPECT_EQ(at(50, 0), *c.atMiddle);
        }
        EXPECT_EQ(at(100, 0), c.atEnd);
    }
}

TEST(GradientBand, LowColourDisplayFillsWithOneColour) {
    struct Case {
        THighlightLocation location;
        TColor fill;
    };
    HeadlessOptions lowColour;
    lowColour.fullColor = false;
    // The single colour is the one that the full shading puts exactly on its last line, or on its
    // middle line for hlCenter. With hlUpperLeft the last line has the ground colour, with
    // hlLowerRight the highlight.
    for (Case c : {Case{hlUpperLeft, kGround}, Case{hlCenter, kHighlight}, Case{hlLowerRight, kHighlight}}) {
        for (TOrientation orientation : {orHorizontal, orVertical}) {
            SCOPED_TRACE(testing::Message() << "location " << c.location << ", orientation " << orientation);
            Scene scene(lowColour);
            scene.addBand(Rect::fromBounds(0, 483, 792, 91), orientation, c.location);
            const Image image = scene.paint();
            for (int y = 483; y < 574; ++y)
                ASSERT_EQ(rowOf(image, y), std::vector<Rgb>(792, plainRgb(c.fill))) << "row " << y;
        }
    }
}

TEST(GradientBand, WithoutGradientFillsWithColor) {
    Scene scene;
    TGradientBand* band = scene.addBand(Rect::fromBounds(0, 0, 50, 40), orVertical, hlLowerRight);
    // The highlight lies at the lower edge, so a shading still in force would show the highlight
    // in row 39 instead of the ground colour.
    band->SetShowGradient(false);
    const Image image = scene.paint();
    for (int y = 0; y < 40; ++y) ASSERT_EQ(image.at(25, y), plainRgb(kGround));
}

// One missing colour is enough to suppress the whole band; it does not fall back to the colour
// that is set. The last case shows the same for the plain fill of a low-colour display.
TEST(GradientBand, ABandWithoutAColourDrawsNothing) {
    struct Case {
        TColor color, highlight;
        TOrientation orientation;
        THighlightLocation location;
        bool fullColor;
    };
    const Case cases[] = {
        {clNone, kHighlight, orHorizontal, hlCenter, true},
        {clNone, kHighlight, orVertical, hlUpperLeft, true},
        {kGround, clNone, orVertical, hlLowerRight, true},
        {kGround, clNone, orHorizontal, hlUpperLeft, true},
        {clNone, clNone, orVertical, hlCenter, true},
        {kGround, clNone, orVertical, hlLowerRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.color << ", highlight " << c.highlight << ", orientation "
                                        << c.orientation << ", location " << c.location << ", full colour "
                                        << c.fullColor);
        HeadlessOptions options;
        options.fullColor = c.fullColor;
        Scene scene(options);
        TGradientBand* band = scene.addBand(Rect::fromBounds(0, 483, 792, 91), c.orientation, c.location);
        // These calls replace the colours that addBand gave the band.
        band->SetColor(c.color);
        band->SetHighlightColor(c.highlight);
        const Image image = scene.paint();
        for (int y = 483; y < 574; ++y)
            ASSERT_EQ(rowOf(image, y), std::vector<Rgb>(792, plainRgb(kFormColor))) << "row " << y;
    }
}

TEST(GradientBand, ColourChangesReshadeTheBand) {
    Scene scene;
    // With the highlight at the top, row 90 is the last line and has exactly the band's Color.
    // Moving the highlight to the bottom makes the same row show HighlightColor, so one pixel
    // serves both checks.
    TGradientBand* band = scene.addBand(Rect::fromBounds(0, 0, 10, 91), orVertical, hlUpperLeft);
    band->SetColor(RGB(10, 20, 30));
    EXPECT_EQ(scene.paint().at(5, 90), (Rgb{10, 20, 30}));
    band->SetHighlightColor(RGB(200, 20, 30));
    band->SetHighlightLocation(hlLowerRight);
    EXPECT_EQ(scene.paint().at(5, 90), (Rgb{200, 20, 30}));

    // A colour taken from the parent reshades it too.
    band->SetParentColor(true);
    // Back to the top, so that row 90 shows Color again, now the one taken from the form.
    band->SetHighlightLocation(hlUpperLeft);
    scene.form->SetColor(RGB(0, 128, 0));
    EXPECT_EQ(band->Color(), RGB(0, 128, 0));
    EXPECT_EQ(scene.paint().at(5, 90), (Rgb{0, 128, 0}));
}

TEST(GradientBand, SystemColoursAreResolvedWhenPainting) {
    Scene scene;
    auto* band = new TGradientBand(scene.form);
    band->SetParent(scene.form);
    band->SetOrientation(orVertical);
    band->SetHighlightLocation(hlLowerRight);
    band->SetBounds(0, 0, 20, 50);
    const Image image = scene.paint();
    // The band keeps its default highlight, the system colour clHighlight, whose index is 13. The
    // last row must hold the platform's value for it.
    EXPECT_EQ(image.at(3, 49), scene.platform.systemColor(13));
}

TEST(GradientBand, ASizeBelowOneIsRaisedBeforeAShadedPaint) {
    Scene scene;
    TGradientBand* band = scene.addBand(Rect::fromBounds(5, 5, 0, 0), orVertical, hlCenter);
    // Paint is called directly so that the test doesn't depend on the form painting a control
    // without any area. Both sides are raised from 0 to 1 and the corner stays.
    band->Paint();
    EXPECT_EQ(band->BoundsRect(), Rect::fromBounds(5, 5, 1, 1));
}

}  // namespace
}  // namespace hl
