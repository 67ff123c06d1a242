// The two pictures as they come out on the whole saver window, built from its
// definition and activated on headless displays of two sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gif_decoder.h"
#include "saver/main_u.h"
#include "tests/support/program_window.h"
#include "tests/support/test_printers.h"
#include "ui/image.h"

namespace hl {
namespace {

constexpr Rgb kGround{255, 234, 245};  // the window's Color
constexpr Rgb kWhite{255, 255, 255};
constexpr int kBandHeight = 91;

GifPicture readAsset(const char* name) {
    std::ifstream in(std::string(HL_ASSETS_DIR) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decodeGif(bytes);
}

// The saver window on a headless display of the given size, at 13:05:09.000.
class SaverScreen : public test::ProgramWindow<Tmain> {
public:
    explicit SaverScreen(Size display) : ProgramWindow(optionsFor(display)) {}

private:
    static HeadlessOptions optionsFor(Size display) {
        HeadlessOptions options;
        options.display = display;
        options.start = SystemTime{2004, 5, 4, 13, 5, 9, 0};
        return options;
    }
};

int channelDistance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The band's rows as the screen shows them at its right edge, where no
// picture covers the band; index 0 is the band's top row.
std::vector<Rgb> bandRows(const Image& screen) {
    std::vector<Rgb> rows;
    for (int y = screen.height - kBandHeight; y < screen.height; ++y) rows.push_back(screen.at(screen.width - 1, y));
    return rows;
}

// What the window shows beneath a picture at screen row y: its ground above
// the band, the band's row within it.
Rgb beneath(const Image& screen, const std::vector<Rgb>& band, int y) {
    const int bandTop = screen.height - kBandHeight;
    return y < bandTop ? kGround : band[std::size_t(y - bandTop)];
}

class SaverPictures : public ::testing::TestWithParam<Size> {
protected:
    SaverScreen saver{GetParam()};
    const int W = GetParam().width, H = GetParam().height;
};

TEST_P(SaverPictures, KeepTheirDistancesFromTheBottomEdge) {
    saver.run([&] {
        const Rect band = saver.form->GradientBand3->BoundsRect();
        const Rect image5 = saver.form->Image5->BoundsRect();
        const Rect image1 = saver.form->Image1->BoundsRect();
        EXPECT_EQ(band, Rect::fromBounds(0, H - kBandHeight, W, kBandHeight));
        EXPECT_EQ(image5, Rect::fromBounds(22, H - 345, 167, 309));
        EXPECT_EQ(image1, Rect::fromBounds(W - 347, H - 87, 311, 67));
        EXPECT_EQ(H - image5.bottom, 36);
        EXPECT_EQ(H - image1.bottom, 20);
        EXPECT_EQ(W - image1.right, 36);
        // Image5's lowest 55 rows lie over the band's top rows; Image1 covers band rows 4 to 70.
        EXPECT_EQ(image5.bottom - band.top, 55);
        EXPECT_EQ(image1.top - band.top, 4);
        EXPECT_EQ(image1.bottom - 1 - band.top, 70);

        // The screen column beside the pictures shows the band where it is said to be.
        const Image screen = saver.platform.screenshot();
        ASSERT_EQ(screen.size(), GetParam());
        const std::vector<Rgb> rows = bandRows(screen);
        EXPECT_EQ(screen.at(W - 1, H - kBandHeight - 1), kGround);
        EXPECT_EQ(rows.front(), (Rgb{255, 233, 244}));
        EXPECT_EQ(rows.back(), (Rgb{255, 191, 223}));
    });
}

TEST_P(SaverPictures, Image5LeavesEveryWhitePixelToTheGroundAndTheBandBeneath) {
    const GifPicture gif = readAsset("image5.gif");
    saver.run([&] {
        const Image screen = saver.platform.screenshot();
        const std::vector<Rgb> band = bandRows(screen);
        const Point origin{22, H - 345};
        int transparentByIndex[256] = {};
        int transparentOverBand = 0;
        for (int y = 0; y < gif.image.height; ++y) {
            for (int x = 0; x < gif.image.width; ++x) {
                const Rgb own = gif.image.at(x, y);
                const Rgb shown = screen.at(origin.x + x, origin.y + y);
                if (own == kWhite) {
                    ASSERT_EQ(shown, beneath(screen, band, origin.y + y)) << "white picture pixel " << Point{x, y};
                    ++transparentByIndex[gif.indices[std::size_t(y * gif.image.width + x)]];
                    if (origin.y + y >= H - kBandHeight) ++transparentOverBand;
                } else {
                    ASSERT_EQ(shown, own) << "picture pixel " << Point{x, y};
                }
            }
        }
        // White is transparent by colour: the ground's entry 255 as well as
        // the transparent index 220, and the band shows through at the bottom.
        EXPECT_GT(transparentByIndex[255], 0);
        EXPECT_GT(transparentByIndex[220], 0);
        EXPECT_GT(transparentOverBand, 0);
    });
}

// Image1 carries no transparency: every pixel is its own. Its ground, the
// palette entry each row starts and ends with (the lettering is centred and
// touches neither end), is within one level per channel of the band row
// beneath it, pixel by pixel.
TEST_P(SaverPictures, Image1IsOpaqueWithItsGroundFollowingTheBandBeneath) {
    const GifPicture gif = readAsset("image1.gif");
    saver.run([&] {
        const Image screen = saver.platform.screenshot();
        const std::vector<Rgb> band = bandRows(screen);
        const Point origin{W - 347, H - 87};
        const int w = gif.image.width;
        int groundPixels = 0;
        int previousGround = 0;
        for (int y = 0; y < gif.image.height; ++y) {
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(screen.at(origin.x + x, origin.y + y), gif.image.at(x, y)) << "picture pixel " << Point{x, y};
            const int ground = gif.indices[std::size_t(y * w)];
            ASSERT_EQ(gif.indices[std::size_t(y * w + w - 1)], ground) << "row " << y << " ends on another entry";
            EXPECT_GE(ground, previousGround) << "the ground entries run down the rows in order, row " << y;
            previousGround = ground;
            const Rgb under = beneath(screen, band, origin.y + y);
            const Rgb groundColor = gif.colors[std::size_t(ground)];
            for (int x = 0; x < w; ++x) {
                if (gif.indices[std::size_t(y * w + x)] != ground) continue;
                ++groundPixels;
                const Rgb shown = screen.at(origin.x + x, origin.y + y);
                if (channelDistance(shown, under) > 1) {
                    ADD_FAILURE() << "ground row " << y << " is " << groundColor << ", the band row beneath "
                                  << under;
                    break;
                }
            }
        }
        EXPECT_GT(groundPixels, w * gif.image.height / 2);
    });
}

INSTANTIATE_TEST_SUITE_P(Displays, SaverPictures, ::testing::Values(Size{1024, 768}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(SaverPicturesOpaque, Image5WithoutTransparentPaintsItsWhiteGround) {
    const GifPicture gif = readAsset("image5.gif");
    SaverScreen saver(Size{1024, 768});
    saver.run([&] {
        TImage& image5 = *saver.form->Image5;
        image5.SetTransparent(false);
        saver.platform.processPending();
        const Image screen = saver.platform.screenshot();
        int white = 0;
        for (int y = 0; y < gif.image.height; ++y)
            for (int x = 0; x < gif.image.width; ++x) {
                const Rgb own = gif.image.at(x, y);
                ASSERT_EQ(screen.at(22 + x, 423 + y), own) << "picture pixel " << Point{x, y};
                white += own == kWhite;
            }
        EXPECT_GT(white, 0);
    });
}

}  // namespace
}  // namespace hl
