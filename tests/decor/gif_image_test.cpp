// The GIF picture class: its stored form, its transparency colour, its first
// frame, and the saver's two pictures on a form.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "decor/gif_image.h"
#include "decor/gradient_band.h"
#include "decor/register_classes.h"
#include "tests/decor/decor_test_support.h"
#include "tests/gif/gif_writer.h"
#include "tests/support/test_printers.h"
#include "ui/application.h"
#include "ui/class_registry.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/picture.h"

namespace hl {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};

/// An 8-colour table with white in entries 2 and 5.
std::vector<Rgb> tableWithTwoWhites() {
    // The two whites tell a match by colour from a match by index. Entry 7 is close to white but
    // not equal, so a match with any tolerance would show up as a wrong pixel.
    return {{0, 0, 0}, {10, 200, 30}, kWhite, {40, 50, 60}, {70, 80, 90}, kWhite, {1, 2, 3}, {250, 250, 250}};
}

/// A one-frame GIF of the given indices (width x 2) over `colors`.
Bytes gifOf(const std::vector<Rgb>& colors, const std::vector<std::uint8_t>& indices,
            std::optional<GifGraphicControl> control) {
    // The indices fill two rows, so their count must be even: eight of them make a picture of 4 x
    // 2.
    GifSpec s;
    const int width = int(indices.size()) / 2;
    s.screen = {width, 2};
    s.globalColors = colors;
    GifFrameSpec f;
    f.bounds = Rect::fromBounds(0, 0, width, 2);
    f.indices = indices;
    // Three bits cover the indices 0 to 7, the whole range of the 8-colour table; the 4-colour
    // table is written with the same size.
    f.minCodeSize = 3;
    f.control = control;
    s.frames.push_back(f);
    return writeGif(s);
}

// One pixel per table entry, in order, so that the pixels read back can be compared with the table
// itself.
const std::vector<std::uint8_t> kAllIndices = {0, 1, 2, 3, 4, 5, 6, 7};

/// The picture drawn over a red ground, one row of colours.
std::vector<Rgb> drawnOverRed(TGIFImage& gif, HeadlessPlatform& platform, bool transparent) {
    // The ground is painted first because transparent pixels are recognised by what stays visible.
    // Pure red is in none of the tables used here, so a red result means the picture left that
    // pixel alone. The platform must be the plain headless one, since pixelAt casts the surface to
    // a RasterSurface.
    TBitmap target(platform, gif.Width(), gif.Height());
    target.Canvas().Brush().SetColor(toColor(kRed));
    target.Canvas().FillRect(Rect{0, 0, gif.Width(), gif.Height()});
    gif.Draw(target.Canvas(), 0, 0, transparent);
    std::vector<Rgb> pixels;
    for (int y = 0; y < gif.Height(); ++y)
        for (int x = 0; x < gif.Width(); ++x) pixels.push_back(pixelAt(target, x, y));
    return pixels;
}

TEST(GifImage, TransparencyIsByColourNotByIndex) {
    HeadlessPlatform platform;
    TGIFImage gif(platform);
    // The control sets the transparency flag and names index 2. Entry 5 is not named anywhere, yet
    // it must vanish too because its colour is the same.
    gif.LoadFromStream(gifOf(tableWithTwoWhites(), kAllIndices, GifGraphicControl{0, false, true, 2, 0}));
    EXPECT_EQ(gif.Width(), 4);
    EXPECT_EQ(gif.Height(), 2);
    EXPECT_EQ(gif.TransparentColor(), clWhite);

    const auto table = tableWithTwoWhites();
    // Entries 2 and 5 both hold white: both let the red ground through.
    EXPECT_EQ(drawnOverRed(gif, platform, true),
              (std::vector<Rgb>{table[0], table[1], kRed, table[3], table[4], kRed, table[6], table[7]}));
    EXPECT_EQ(drawnOverRed(gif, platform, false), table);
}

// The decision falls in three steps: a control must be present, its flag must be set, and its
// index must lie inside the table. Index 4 is the first one beyond a table of four, index 7 the
// last one the 3-bit codes can express.
TEST(GifImage, NoTransparencyWithoutTheFlagOrWithAnIndexBeyondTheTable) {
    struct Case {
        const char* name;
        std::vector<Rgb> colors;
        std::optional<GifGraphicControl> control;
    };
    const std::vector<Rgb> four = {kWhite, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    const Case cases[] = {
        {"no graphic control", tableWithTwoWhites(), std::nullopt},
        {"flag clear", tableWithTwoWhites(), GifGraphicControl{0, false, false, 2, 0}},
        {"index 7 of a 4-entry table", four, GifGraphicControl{0, false, true, 7, 0}},
        {"index 4 of a 4-entry table", four, GifGraphicControl{0, false, true, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform platform;
        TGIFImage gif(platform);
        // The indices stay below 4 so that the same pixels are valid for the 4-entry table as well
        // as the 8-entry one.
        std::vector<std::uint8_t> indices = {0, 1, 2, 3, 0, 1, 2, 3};
        gif.LoadFromStream(gifOf(c.colors, indices, c.control));
        EXPECT_EQ(gif.TransparentColor(), clNone);
        // The drawing asks for transparency, yet without a transparent colour each pixel must
        // still show its own entry, the white of entry 0 or 2 included.
        const auto drawn = drawnOverRed(gif, platform, true);
        for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], c.colors[indices[i]]);
    }
}

// The second frame differs in area, colour and control, so any use of it is visible: composing it
// would turn 3 x 3 pixels into entry 3, and taking its control would make entry 1 the transparent
// colour and let the red ground through.
TEST(GifImage, ShowsTheFirstFrameOnly) {
    GifSpec s;
    s.screen = {6, 4};
    s.globalColors = tableWithTwoWhites();
    GifFrameSpec first;
    first.bounds = Rect::fromBounds(0, 0, 6, 4);
    first.indices = std::vector<std::uint8_t>(24, 1);
    first.minCodeSize = 3;
    // Copying the first frame carries its code size over; the bounds, the nine indices of the 3 x
    // 3 area and the control are then replaced.
    GifFrameSpec second = first;
    second.bounds = Rect::fromBounds(1, 1, 3, 3);
    second.indices = std::vector<std::uint8_t>(9, 3);
    second.control = GifGraphicControl{0, false, true, 1, 100};
    s.frames = {first, second};

    HeadlessPlatform platform;
    TGIFImage gif(platform);
    gif.LoadFromStream(writeGif(s));
    EXPECT_EQ(gif.Width(), 6);
    EXPECT_EQ(gif.Height(), 4);
    EXPECT_EQ(gif.TransparentColor(), clNone);
    EXPECT_EQ(drawnOverRed(gif, platform, true), std::vector<Rgb>(24, tableWithTwoWhites()[1]));
}

/// The stored form of a GIF picture: its class name, a byte count, the stream.
Bytes storedPicture(const Bytes& gif, std::uint32_t count) {
    // The class name is stored with its length in front: 9 is the number of letters that follow.
    // The count is a parameter of its own so that a test can let it disagree with the bytes.
    Bytes data = {9, 'T', 'G', 'I', 'F', 'I', 'm', 'a', 'g', 'e'};
    // The count is written as four bytes, lowest first: 300 becomes 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) data.push_back(std::uint8_t(count >> (8 * i)));
    data.insert(data.end(), gif.begin(), gif.end());
    return data;
}

TEST(GifImage, IsReadFromAPictureByItsRegisteredClassName) {
    HeadlessPlatform platform;
    ClassRegistry registry;
    registerDecorClasses(registry);
    ASSERT_NE(registry.find("TGradientBand"), nullptr);

    // The control names index 5 this time, the other white entry, so the transparent colour is
    // again white.
    const Bytes gif = gifOf(tableWithTwoWhites(), kAllIndices, GifGraphicControl{0, false, true, 5, 0});
    TPicture picture(platform);
    picture.LoadData(storedPicture(gif, std::uint32_t(gif.size())), registry);
    auto* graphic = dynamic_cast<TGIFImage*>(picture.Graphic());
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(graphic->TransparentColor(), clWhite);
}

// Each case gets past the checks of the one before it: first the count itself is incomplete, then
// it exceeds the data, then it agrees with the data and the decoder finds the stream cut short.
TEST(GifImage, RejectsMalformedStoredData) {
    HeadlessPlatform platform;
    ClassRegistry registry;
    registerDecorClasses(registry);
    const Bytes gif = gifOf(tableWithTwoWhites(), kAllIndices, std::nullopt);
    struct Case {
        const char* name;
        Bytes data;
        std::string message;
    };
    // The messages quote sizes and offsets, which are computed from the encoded length so that the
    // test does not depend on how the writer packs the picture. The cut stream ends at byte size -
    // 2, where the decoder reports the fault.
    const std::string size = std::to_string(gif.size()), shorter = std::to_string(gif.size() - 2);
    const Case cases[] = {
        {"no byte count", {9, 'T', 'G', 'I', 'F', 'I', 'm', 'a', 'g', 'e', 1, 0},
         "GIF picture data shorter than its byte count"},
        {"byte count past the end", storedPicture(gif, std::uint32_t(gif.size() + 1)),
         "GIF picture data holds " + size + " bytes, its byte count says " + std::to_string(gif.size() + 1)},
        {"stream cut inside its image", storedPicture(Bytes(gif.begin(), gif.end() - 2), std::uint32_t(gif.size() - 2)),
         "GIF stream, byte " + shorter + ": the stream ends inside the image data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture(platform);
        try {
            picture.LoadData(c.data, registry);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // A failed load must not leave a half-read graphic behind.
        EXPECT_EQ(picture.Graphic(), nullptr);
    }
}

Bytes readAsset(const char* name) {
    // A missing asset gives an empty vector and no error here; it would surface when the picture
    // is loaded from it. Binary mode keeps the bytes from being translated.
    std::ifstream in(std::string(HL_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A saver picture on a form over the saver's band: drawn transparent, and
/// its frame decoded on its own for comparison.
struct PictureOnBand {
    PictureOnBand(const char* asset, Rect bounds) : app(platform) {
        // The classes must be registered before LoadData below, which finds TGIFImage through this
        // registry.
        registerDecorClasses(app.Classes());
        form = app.CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 792, 574);
        form->SetColor(16116479);
        auto* band = new TGradientBand(form);
        band->SetParent(form);
        // The orientation is set before the bounds because changing it on a live band exchanges
        // width and height.
        band->SetOrientation(orVertical);
        band->SetBounds(0, 483, 792, 91);
        band->SetColor(16116479);
        band->SetHighlightColor(14663679);
        band->SetHighlightLocation(hlLowerRight);
        image = new TImage(form);
        image->SetParent(form);
        image->SetBounds(bounds.left, bounds.top, bounds.width(), bounds.height());
        image->SetAutoSize(true);
        image->SetTransparent(true);
        const Bytes gif = readAsset(asset);
        image->Picture()->LoadData(storedPicture(gif, std::uint32_t(gif.size())), app.Classes());
        // The same bytes are decoded directly, past the control, to give the expected pixels.
        frame = decodeGif(gif).image;
        // The form is captured twice, with the picture and after hiding it. Pending work is
        // processed before each capture so that the image reflects the latest state.
        form->Show();
        platform.processPending();
        beneath = platform.clientImage(form->window());
        image->Hide();
        platform.processPending();
        ground = platform.clientImage(form->window());
    }

    // The platform is declared before the application, which is constructed on it and must be
    // destroyed first.
    HeadlessPlatform platform;
    TApplication app;
    TForm* form = nullptr;
    TImage* image = nullptr;
    Image frame;     // the picture's own pixels
    Image beneath;   // the form with the picture
    Image ground;    // the form without it
};

TEST(GifImage, SaverPicturesOverTheBand) {
    {
        SCOPED_TRACE("Image5: white is transparent");
        // The picture spans rows 229 to 537 and the band starts at 483, so its lower 55 rows lie
        // on the shading. A transparent pixel is therefore compared with the captured ground at
        // the same place, not with one fixed colour.
        PictureOnBand p("image5.gif", Rect::fromBounds(22, 229, 167, 309));
        auto* gif = dynamic_cast<TGIFImage*>(p.image->Picture()->Graphic());
        ASSERT_NE(gif, nullptr);
        EXPECT_EQ(gif->TransparentColor(), clWhite);
        EXPECT_EQ(p.image->BoundsRect(), Rect::fromBounds(22, 229, 167, 309));
        int transparent = 0;
        for (int y = 0; y < 309; ++y) {
            for (int x = 0; x < 167; ++x) {
                const Rgb own = p.frame.at(x, y);
                const Rgb shown = p.beneath.at(22 + x, 229 + y);
                if (own == kWhite) {
                    ++transparent;
                    ASSERT_EQ(shown, p.ground.at(22 + x, 229 + y)) << x << ", " << y;
                } else {
                    ASSERT_EQ(shown, own) << x << ", " << y;
                }
            }
        }
        // Without a single white pixel the loop would pass and prove nothing about transparency.
        EXPECT_GT(transparent, 0);
    }
    {
        SCOPED_TRACE("Image1: opaque");
        // This picture covers rows 487 to 553, entirely inside the band, so a pixel let through by
        // mistake would show the shading.
        PictureOnBand p("image1.gif", Rect::fromBounds(445, 487, 311, 67));
        auto* gif = dynamic_cast<TGIFImage*>(p.image->Picture()->Graphic());
        ASSERT_NE(gif, nullptr);
        EXPECT_EQ(gif->TransparentColor(), clNone);
        EXPECT_EQ(p.image->BoundsRect(), Rect::fromBounds(445, 487, 311, 67));
        for (int y = 0; y < 67; ++y)
            for (int x = 0; x < 311; ++x) ASSERT_EQ(p.beneath.at(445 + x, 487 + y), p.frame.at(x, y)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace hl
