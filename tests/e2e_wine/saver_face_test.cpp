// The saver's screen drawn by GDI under Wine against the raster canvas's.
// horalune.scr /s runs once on a 1024 x 768 virtual display; its screen is
// read back and compared with the headless program's picture of the same
// moment by the drawing rules the two canvases share: numerals, minute dots
// and the centre disc (text and ellipses) by their boxes within a pixel, the
// grounds, the date line's frame, the band and the pictures exactly. The
// hands stand wherever the time put them, so the pixels near them are left out.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

#include "gfx/png_writer.h"
#include "tests/e2e_wine/headless_saver_picture.h"
#include "tests/e2e_wine/wine_session.h"
#include "tests/support/test_printers.h"
#include "tests/support/x_test_client.h"

namespace hl {
namespace {

// Set by the build: the program under test and a scratch directory.
constexpr const char* kScreensaver = HL_HORALUNE_SCR;
constexpr const char* kScratchDir = HL_E2E_WINE_SCRATCH;

constexpr Size kScreen{1024, 768};
// Wine starts its desktop process with the first program, which takes seconds.
constexpr int kStartMs = 60000;
constexpr int kExitMs = 15000;
// From the face first shown complete to the picture taken.
constexpr int kSettleMs = 1500;
// How far the numerals' and the dots' surroundings are searched for ink.
constexpr int kNumeralMargin = 4;
constexpr int kDotMargin = 2;
// How far from a hand's pixel the face is left out.
constexpr int kHandMargin = 2;

using Clock = std::chrono::system_clock;

/// The local time of a moment, as the platforms report it.
SystemTime localTime(Clock::time_point moment) {
    const std::time_t seconds = Clock::to_time_t(moment);
    std::tm t{};
    localtime_r(&seconds, &t);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count() % 1000;
    return SystemTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, int(ms)};
}

/// The box around the pixels of the area that count as ink (empty for none).
template <typename Ink>
Rect inkBox(const Image& image, const Rect& area, Ink ink) {
    Rect box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (ink(image.at(x, y))) box = box.unite(Rect{x, y, x + 1, y + 1});
    return box;
}

bool withinAPixel(const Rect& a, const Rect& b) {
    return !a.isEmpty() && !b.isEmpty() && std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 &&
           std::abs(a.right - b.right) <= 1 && std::abs(a.bottom - b.bottom) <= 1;
}

/// Where two pictures differ among the pixels of the area that `compared`
/// admits: the count and the first few, with their colours.
template <typename Compared>
std::string differences(const Image& gdi, const Image& raster, const Rect& area, Compared compared) {
    std::ostringstream out;
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!compared(Point{x, y}) || gdi.at(x, y) == raster.at(x, y)) continue;
            if (++count <= 6)
                out << " " << Point{x, y} << " GDI " << gdi.at(x, y) << " raster " << raster.at(x, y) << ";";
        }
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ:" + out.str();
}

/// The screens of one saver run: GDI's read back from Wine's display, the
/// raster canvas's drawn headless for the same moment.
class SaverFaceUnderWine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unavailableReason = WineSession::missingTools();
        if (!unavailableReason.empty()) return;
        if (!std::filesystem::exists(kScreensaver)) {
            error = std::string(kScreensaver) + " is missing: build the " HL_WINE_PRESET " preset";
            return;
        }
        // Where the parts lie does not depend on the time: they tell when
        // Wine's screen is complete.
        const SaverPicture layout = drawSaverHeadless(kScreen, localTime(Clock::now()));
        Clock::time_point moment;
        error = captureWineScreen(layout, gdi, moment);
        if (!error.empty()) return;
        raster = drawSaverHeadless(kScreen, localTime(moment - std::chrono::seconds(2)));
        markNearHands();

        std::filesystem::create_directories(kScratchDir);
        std::string ignored;
        writePng(gdi, std::string(kScratchDir) + "/saver_gdi.png", ignored);
        writePng(raster.screen, std::string(kScratchDir) + "/saver_raster.png", ignored);
    }

    /// Runs the saver under Wine until its screen shows the face with its
    /// hands, reads the screen and closes the saver with a key.
    static std::string captureWineScreen(const SaverPicture& layout, Image& screen, Clock::time_point& moment) {
        WineSession wine(kScreen.width, kScreen.height);
        if (!wine.error().empty()) return wine.error();
        XTestClient x(wine.display());
        if (!x.connected()) return "no connection to " + wine.display();
        const Point centre{layout.clockOrigin.x + layout.face.CenterX, layout.clockOrigin.y + layout.face.CenterY};
        // The pointer rests over the clock, which reports no movement to the window.
        x.moveTo(centre);
        auto saver = wine.start(kScreensaver, {"/s"});
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
        // The centre disc is drawn last, after the ground, the face and the hands.
        auto complete = [&] {
            std::optional<XWindowInfo> window = x.findWindow("Merivane Clock");
            return window && window->bounds == Rect{0, 0, kScreen.width, kScreen.height} &&
                   x.pixel(centre) == layout.centerColor && x.pixel({kScreen.width / 2, 5}) == layout.windowColor;
        };
        while (!complete()) {
            if (std::chrono::steady_clock::now() >= deadline || !saver->running())
                return "the saver did not show its face under Wine";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The disc may still be the one of the window's first, smaller
        // layout, which has the same centre: after the full screen's paint
        // the hands and the disc come back at the next second, and the date
        // line catches up within half a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        moment = Clock::now();
        screen = x.capture(Rect{0, 0, kScreen.width, kScreen.height});
        x.keys({XK_a});
        saver->wait(kExitMs);
        return "";
    }

    void SetUp() override {
        if (!unavailableReason.empty()) FAIL() << unavailableReason;
        ASSERT_EQ(error, "");
        ASSERT_EQ(gdi.size(), raster.screen.size());
    }

    static Point onScreen(const Point& clockPoint) {
        return Point{clockPoint.x + raster.clockOrigin.x, clockPoint.y + raster.clockOrigin.y};
    }
    static Rect onScreen(const Rect& clockRect) { return clockRect.offset(raster.clockOrigin.x, raster.clockOrigin.y); }

    /// The twelve numerals' boxes on the screen, 1 to 12 o'clock.
    static std::vector<Rect> numeralBoxes() {
        std::vector<Rect> boxes;
        for (int i = 1; i <= 12; ++i)
            boxes.push_back(onScreen(boxMark(raster.face, hourMarkPosition(i), raster.hrSize).box));
        return boxes;
    }
    /// The minute dots' boxes on the screen: the sixty minutes but the hours'.
    static std::vector<Rect> dotBoxes() {
        std::vector<Rect> boxes;
        for (int i = 0; i < 60; ++i)
            if (i % 5 != 0) boxes.push_back(onScreen(boxMark(raster.face, minuteMarkPosition(i), raster.minSize).box));
        return boxes;
    }

    static bool isHand(Rgb c) {
        for (Rgb hand : raster.handColors)
            if (c == hand) return true;
        return c == raster.centerColor;
    }
    /// Marks the panel's pixels near a hand or the centre disc in either picture.
    static void markNearHands() {
        nearHands.assign(gdi.pixels.size(), false);
        const Rect panel = raster.panel;
        for (int y = panel.top; y < panel.bottom; ++y) {
            for (int x = panel.left; x < panel.right; ++x) {
                if (!isHand(gdi.at(x, y)) && !isHand(raster.screen.at(x, y))) continue;
                const Rect around = Rect{x, y, x + 1, y + 1}.inflate(kHandMargin, kHandMargin).intersect(panel);
                for (int ny = around.top; ny < around.bottom; ++ny)
                    for (int nx = around.left; nx < around.right; ++nx)
                        nearHands[std::size_t(ny) * gdi.width + nx] = true;
            }
        }
    }
    static bool nearHand(Point p) { return nearHands[std::size_t(p.y) * gdi.width + p.x]; }

    static inline std::string unavailableReason;
    static inline std::string error;
    static inline Image gdi;
    static inline SaverPicture raster;
    static inline std::vector<bool> nearHands;
};

TEST_F(SaverFaceUnderWine, EachNumeralLiesInItsBoxWithinAPixelOfTheRasterCanvas) {
    // A hand may reach past a box's inner edge: its pixels are not the numeral's.
    auto ink = [](Rgb c) { return c != raster.faceColor && !isHand(c); };
    auto numeral = [](Rgb c) { return c == raster.numeralColor; };
    int hour = 0;
    for (const Rect& box : numeralBoxes()) {
        SCOPED_TRACE(::testing::Message() << "numeral " << ++hour << " in " << box);
        // Text is smoothed differently: both the pixels it tints and those
        // in the font's own colour, its strokes' cores, lie within a pixel.
        const Rect gdiBox = inkBox(gdi, box, ink), rasterBox = inkBox(raster.screen, box, ink);
        EXPECT_TRUE(withinAPixel(gdiBox, rasterBox)) << "tinted: GDI " << gdiBox << ", raster " << rasterBox;
        const Rect gdiCore = inkBox(gdi, box, numeral), rasterCore = inkBox(raster.screen, box, numeral);
        EXPECT_TRUE(withinAPixel(gdiCore, rasterCore)) << "in its colour: GDI " << gdiCore << ", raster " << rasterCore;
        // Nothing of the numeral outside its box, as far as the next dot.
        const Rect around = box.inflate(kNumeralMargin, kNumeralMargin).intersect(raster.panel);
        for (const Image* picture : {&gdi, &raster.screen}) {
            int outside = 0;
            for (int y = around.top; y < around.bottom; ++y)
                for (int x = around.left; x < around.right; ++x)
                    if (!box.contains({x, y}) && ink(picture->at(x, y))) ++outside;
            EXPECT_EQ(outside, 0) << (picture == &gdi ? "GDI" : "raster") << " inks pixels outside the box";
        }
    }
}

TEST_F(SaverFaceUnderWine, EachMinuteDotWithinAPixelOfTheRasterCanvas) {
    // The dots' ink is whatever is neither the face nor a hand.
    auto ink = [](Rgb c) { return c != raster.faceColor && !isHand(c); };
    for (const Rect& box : dotBoxes()) {
        const Rect around = box.inflate(kDotMargin, kDotMargin);
        const Rect gdiBox = inkBox(gdi, around, ink), rasterBox = inkBox(raster.screen, around, ink);
        EXPECT_TRUE(withinAPixel(gdiBox, rasterBox))
            << "dot in " << box << ": GDI " << gdiBox << ", raster " << rasterBox;
    }
}

TEST_F(SaverFaceUnderWine, CentreDiscWithinAPixelOfTheRasterCanvas) {
    // The disc is drawn over the hands, at the face's centre: it shows where the panel lies.
    const Point centre = onScreen(Point{raster.face.CenterX, raster.face.CenterY});
    const Rect around =
        Rect{centre.x, centre.y, centre.x, centre.y}.inflate(raster.centerSize + 3, raster.centerSize + 3);
    auto white = [](Rgb c) { return c == raster.centerColor; };
    const Rect gdiBox = inkBox(gdi, around, white), rasterBox = inkBox(raster.screen, around, white);
    EXPECT_TRUE(withinAPixel(gdiBox, rasterBox)) << "GDI " << gdiBox << ", raster " << rasterBox;
}

TEST_F(SaverFaceUnderWine, GroundsAreExactAwayFromMarksAndHands) {
    std::vector<Rect> marks;
    for (const Rect& box : numeralBoxes()) marks.push_back(box.inflate(kNumeralMargin, kNumeralMargin));
    for (const Rect& box : dotBoxes()) marks.push_back(box.inflate(kDotMargin, kDotMargin));
    std::vector<Rect> elsewhere{raster.dateLine, raster.band};
    elsewhere.insert(elsewhere.end(), raster.pictures.begin(), raster.pictures.end());
    auto within = [](const std::vector<Rect>& rects, Point p) {
        for (const Rect& r : rects)
            if (r.contains(p)) return true;
        return false;
    };
    // The panel in the face's colour, the window around it in its own.
    std::vector<Rgb> want(std::size_t(kScreen.width) * kScreen.height);
    std::vector<bool> compared(want.size());
    for (int y = 0; y < kScreen.height; ++y) {
        for (int x = 0; x < kScreen.width; ++x) {
            const Point p{x, y};
            const bool inPanel = raster.panel.contains(p);
            const std::size_t i = std::size_t(y) * kScreen.width + x;
            compared[i] = !within(elsewhere, p) && !(inPanel && (within(marks, p) || nearHand(p)));
            want[i] = inPanel ? raster.faceColor : raster.windowColor;
        }
    }
    for (const Image* picture : {&gdi, &raster.screen}) {
        int wrong = 0;
        std::ostringstream where;
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (!compared[i] || picture->pixels[i] == want[i]) continue;
            if (++wrong <= 6)
                where << " " << Point{int(i % kScreen.width), int(i / kScreen.width)} << " " << picture->pixels[i]
                      << ";";
        }
        EXPECT_EQ(wrong, 0) << (picture == &gdi ? "GDI" : "raster") << " off the ground:" << where.str();
    }
}

TEST_F(SaverFaceUnderWine, DateLineFrameExactAndItsWordsWithinAPixel) {
    const Rect line = raster.dateLine;
    const Rect inside = line.inflate(-2, -2);
    // The frame: the two outermost rings of pixels.
    EXPECT_EQ(differences(gdi, raster.screen, line, [&](Point p) { return !inside.contains(p); }), "");

    // The caption, white on the line's colour: its words, split at gaps of
    // four or more empty columns.
    auto ink = [](Rgb c) { return c != raster.dateLineColor; };
    auto words = [&](const Image& picture) {
        std::vector<Rect> found;
        int gap = 4;
        for (int x = inside.left; x < inside.right; ++x) {
            const Rect column = inkBox(picture, Rect{x, inside.top, x + 1, inside.bottom}, ink);
            if (column.isEmpty()) {
                ++gap;
                continue;
            }
            if (gap >= 4) found.push_back(Rect{});
            found.back() = found.back().unite(column);
            gap = 0;
        }
        return found;
    };
    const std::vector<Rect> gdiWords = words(gdi), rasterWords = words(raster.screen);
    ASSERT_EQ(gdiWords.size(), rasterWords.size());
    // At least the month, the day, the year, the weekday and the time.
    EXPECT_GE(rasterWords.size(), 5u);
    for (std::size_t i = 0; i < gdiWords.size(); ++i)
        EXPECT_TRUE(withinAPixel(gdiWords[i], rasterWords[i]))
            << "word " << i + 1 << ": GDI " << gdiWords[i] << ", raster " << rasterWords[i];

    // Away from the words, the line's ground is exact.
    auto awayFromWords = [&](Point p) {
        for (const std::vector<Rect>* set : {&gdiWords, &rasterWords})
            for (const Rect& w : *set)
                if (w.inflate(1, 1).contains(p)) return false;
        return true;
    };
    EXPECT_EQ(differences(gdi, raster.screen, inside, awayFromWords), "");
}

TEST_F(SaverFaceUnderWine, BandRowsExactBesideThePictures) {
    auto besidePictures = [](Point p) {
        for (const Rect& r : raster.pictures)
            if (r.contains(p)) return false;
        return true;
    };
    const Rect band = raster.band.intersect(Rect{0, 0, kScreen.width, kScreen.height});
    ASSERT_FALSE(band.isEmpty());
    for (int y = band.top; y < band.bottom; ++y)
        EXPECT_EQ(differences(gdi, raster.screen, Rect{band.left, y, band.right, y + 1}, besidePictures), "")
            << "row " << y;
}

TEST_F(SaverFaceUnderWine, PicturesExact) {
    for (const Rect& r : raster.pictures)
        EXPECT_EQ(differences(gdi, raster.screen, r.intersect(Rect{0, 0, kScreen.width, kScreen.height}),
                              [](Point) { return true; }),
                  "")
            << "picture at " << r;
}

}  // namespace
}  // namespace hl
