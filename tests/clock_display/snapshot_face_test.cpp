// The clock face in the picture horalune-snapshot writes of the saver at
// 03:00:02 on a 1024 x 768 display, read back from the PNG and checked
// where the clock's geometry puts things: the numerals in their boxes, the
// hands along their directions, the centre disc. The clock is 676 x 589 at
// (189, 88): centre (338, 294) in it, box radius 279, hand length 263.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "tests/support/reference_image.h"
#include "tests/support/test_printers.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kGround{255, 234, 245};
constexpr Rgb kNumeral{185, 0, 92};
constexpr Rgb kHourHand{255, 108, 182};
constexpr Rgb kMinuteHand{255, 174, 215};
constexpr Rgb kSecondHand{255, 128, 192};
constexpr Rgb kWhite{255, 255, 255};

// The clock's centre on the screen.
constexpr Point kCentre{189 + 338, 88 + 294};
// Half the side of an hour mark's box (HrSize 28).
constexpr int kHalfBox = 14;

// The angle constant of the clock: one turn is 6000 units.
constexpr double kTurnUnit = 0.0010471975511965978;

class SnapshotFace : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path dir = fs::temp_directory_path() / ("horalune-clock-face-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string command =
            "cd '" + dir.string() + "' && '" HL_SNAPSHOT_PROGRAM "' --time 2004-05-04T03:00:02 --out s.png";
        const int status = std::system(command.c_str());
        s_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        s_read = readPng((dir / "s.png").string(), s_picture);
        fs::remove_all(dir);
    }

    void SetUp() override {
        ASSERT_EQ(s_exitCode, 0);
        ASSERT_TRUE(s_read) << "no readable s.png";
        ASSERT_EQ(s_picture.size(), (Size{1024, 768}));
    }

    static Rgb at(Point p) { return s_picture.at(p.x, p.y); }
    // The point d pixels from the centre along the angle of p turn units, to the nearest pixel.
    static Point along(int p, double d) {
        const long double angle = (long double)p * (long double)kTurnUnit;
        return Point{kCentre.x + int(std::lround(std::sin(angle) * d)), kCentre.y - int(std::lround(std::cos(angle) * d))};
    }

    static inline int s_exitCode = -1;
    static inline bool s_read = false;
    static inline Image s_picture;
};

// The hour marks' boxes on the screen, 12 to 11 o'clock: the box of hour i
// centres at the clock's centre + 1 moved 279 pixels along i x 500 turn
// units, rounded in the extended format, where the products that look like
// 139.5 lie a hair away from the half: away from the centre at 1, 4, 7 and
// 10 o'clock, towards it at 2, 5, 8 and 11.
struct HourBox {
    const char* numeral;
    Point centre;
};
constexpr HourBox kHourBoxes[] = {
    {"12", {528, 104}}, {"1", {668, 141}}, {"2", {770, 244}}, {"3", {807, 383}},
    {"4", {770, 523}},  {"5", {667, 625}}, {"6", {528, 662}}, {"7", {388, 625}},
    {"8", {286, 522}},  {"9", {249, 383}}, {"10", {286, 243}}, {"11", {389, 141}},
};

// The clock panel on the screen; the band lies below it.
constexpr Rect kPanel{189, 88, 189 + 676, 88 + 589};

TEST_F(SnapshotFace, EachNumeralLiesInItsBoxCutAtItsEdges) {
    for (const HourBox& hour : kHourBoxes) {
        SCOPED_TRACE(hour.numeral);
        const Point c = hour.centre;
        const Rect box{c.x - kHalfBox, c.y - kHalfBox, c.x + kHalfBox, c.y + kHalfBox};
        // Around the box, as far as the next minute dot, only the ground:
        // nothing of the numeral leaks past the box's edges.
        const Rect around = Rect{box.left - 4, box.top - 4, box.right + 4, box.bottom + 4}.intersect(kPanel);
        Rect ink;
        int inked = 0;
        for (int y = around.top; y < around.bottom; ++y) {
            for (int x = around.left; x < around.right; ++x) {
                const Point p{x, y};
                const bool inBox = box.contains(p);
                if (!inBox) {
                    EXPECT_EQ(at(p), kGround) << p;
                } else if (at(p) == kNumeral) {
                    ++inked;
                    ink = ink.unite(Rect{x, y, x + 1, y + 1});
                }
            }
        }
        EXPECT_GE(inked, 40);
        // Centred on the box as its text origin puts it, one pixel up and left;
        // two digits fill the box's width, one digit less than half of it.
        EXPECT_NEAR(ink.left + ink.right, 2 * (c.x - 1), 4) << ink;
        EXPECT_NEAR(ink.top + ink.bottom, 2 * c.y, 4) << ink;
        if (std::string(hour.numeral).size() == 2) {
            EXPECT_GE(ink.width(), 22) << ink;
        } else {
            EXPECT_LE(ink.width(), 14) << ink;
        }
    }
}

TEST_F(SnapshotFace, HourHandPointsToThree) {
    // Tip 176 pixels out (hand length 263 less a third), pen 10 with round ends.
    for (int d = 11; d <= 180; ++d) EXPECT_EQ(at({kCentre.x + d, kCentre.y}), kHourHand) << d;
    for (int d = 182; d < 260; ++d) EXPECT_EQ(at({kCentre.x + d, kCentre.y}), kGround) << d;
    for (int dy : {-4, 4}) EXPECT_EQ(at({kCentre.x + 100, kCentre.y + dy}), kHourHand) << dy;
    for (int dy : {-7, 7}) EXPECT_EQ(at({kCentre.x + 100, kCentre.y + dy}), kGround) << dy;
    // Its tail, 10 pixels behind the centre, shows past the disc.
    EXPECT_EQ(at({kCentre.x - 12, kCentre.y}), kHourHand);
    EXPECT_EQ(at({kCentre.x - 17, kCentre.y}), kGround);
}

TEST_F(SnapshotFace, MinuteHandPointsToTwelve) {
    // Tip 256 pixels out (hand length 263 less its pen width 7).
    for (int d = 11; d <= 258; ++d) EXPECT_EQ(at({kCentre.x, kCentre.y - d}), kMinuteHand) << d;
    for (int d = 261; d < 264; ++d) EXPECT_EQ(at({kCentre.x, kCentre.y - d}), kGround) << d;
    for (int dx : {-3, 3}) EXPECT_EQ(at({kCentre.x + dx, kCentre.y - 150}), kMinuteHand) << dx;
    for (int dx : {-6, 6}) EXPECT_EQ(at({kCentre.x + dx, kCentre.y - 150}), kGround) << dx;
    EXPECT_EQ(at({kCentre.x, kCentre.y + 12}), kMinuteHand);
    EXPECT_EQ(at({kCentre.x, kCentre.y + 16}), kGround);
}

TEST_F(SnapshotFace, SecondHandStandsAtTwoSeconds) {
    // A one-pixel line: on each of its rows it lies within a pixel of the exact direction.
    auto onRow = [](Point p) {
        for (int x = p.x - 1; x <= p.x + 1; ++x)
            if (at({x, p.y}) == kSecondHand) return true;
        return false;
    };
    for (int d = 20; d <= 260; d += 5) EXPECT_TRUE(onRow(along(200, d))) << d;
    // The hand of the second before was erased, and none stands a second ahead.
    for (int d = 40; d <= 260; d += 5) {
        EXPECT_FALSE(onRow(along(100, d))) << d;
        EXPECT_FALSE(onRow(along(300, d))) << d;
    }
}

TEST_F(SnapshotFace, WhiteCentreDiscOutlinedInTheHourHandColour) {
    for (int dy = -7; dy <= 7; ++dy) {
        for (int dx = -7; dx <= 7; ++dx) {
            if (dx * dx + dy * dy > 49) continue;
            EXPECT_EQ(at({kCentre.x + dx, kCentre.y + dy}), kWhite) << dx << "," << dy;
        }
    }
    // Seven rows above and below the centre, where no hand shows, a walk
    // outwards meets the white disc, its outline and then the ground.
    for (int dy : {-7, 7}) {
        for (int step : {-1, 1}) {
            std::vector<Rgb> runs;
            for (int k = 0; k <= 12; ++k) {
                const Rgb c = at({kCentre.x + step * k, kCentre.y + dy});
                if (runs.empty() || !(runs.back() == c)) runs.push_back(c);
            }
            EXPECT_EQ(runs, (std::vector<Rgb>{kWhite, kHourHand, kGround})) << "row " << dy << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace hl
