// The raster canvas against GDI: every drawing case drawn by both, GDI's
// pictures and text extents made by drawing_cases_gdi.exe under Wine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "gfx/font_engine.h"
#include "gfx/raster_surface.h"
#include "tests/drawing_cases/drawing_cases.h"
#include "tests/drawing_cases/ppm_file.h"
#include "tests/e2e_wine/wine_session.h"

namespace hl {
namespace {

// Set by the build: the Windows program and where the pictures go.
constexpr const char* kGdiProgram = HL_DRAWING_CASES_GDI;
constexpr const char* kOutputDir = HL_DRAWING_CASES_OUT;

std::string gdiDir() { return std::string(kOutputDir) + "/gdi"; }
std::string rasterDir() { return std::string(kOutputDir) + "/raster"; }

/// Runs drawing_cases_gdi.exe under Wine once, before the first test, and
/// keeps why the tests must fail when that was not possible.
class GdiPictures : public ::testing::Environment {
public:
    void SetUp() override {
        unavailableReason() = WineSession::missingTools();
        if (!unavailableReason().empty()) return;
        std::filesystem::remove_all(kOutputDir);
        std::filesystem::create_directories(gdiDir());
        std::filesystem::create_directories(rasterDir());
        if (!std::filesystem::exists(kGdiProgram)) {
            error() = std::string(kGdiProgram) + " is missing: build the " HL_WINE_PRESET " preset first";
            return;
        }
        WineSession wine(640, 480);
        if (!wine.error().empty()) {
            error() = wine.error();
            return;
        }
        std::optional<int> exit = wine.run(kGdiProgram, {}, gdiDir(), 120000);
        if (!exit || *exit != 0) error() = "drawing_cases_gdi.exe failed under Wine";
    }
    static std::string& unavailableReason() {
        static std::string reason;
        return reason;
    }
    static std::string& error() {
        static std::string text;
        return text;
    }
};
const auto* const kGdiPictures = ::testing::AddGlobalTestEnvironment(new GdiPictures);

/// A test that needs GDI's pictures, with the raster canvas's fonts.
class GdiComparison : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GdiPictures::unavailableReason().empty()) FAIL() << GdiPictures::unavailableReason();
        ASSERT_EQ(GdiPictures::error(), "");
    }
    FontEngine fonts;
};

class RasterAgainstGdi : public GdiComparison, public ::testing::WithParamInterface<DrawingCase> {};

/// The box around the pixels that differ from the ground (empty for none).
Rect drawnBox(const Image& image) {
    Rect box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != kCaseGround) box = box.unite(Rect{x, y, x + 1, y + 1});
    return box;
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return out.str();
}

/// The first few pixels where the pictures differ, with their colours; count gets them all.
std::string differences(const Image& raster, const Image& gdi, int& count) {
    std::ostringstream out;
    count = 0;
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            Rgb a = raster.at(x, y), b = gdi.at(x, y);
            if (a == b) continue;
            if (++count <= 8) {
                out << " (" << x << "," << y << ") raster " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                    << " gdi " << int(b.r) << "," << int(b.g) << "," << int(b.b) << ";";
            }
        }
    }
    return out.str();
}

TEST_P(RasterAgainstGdi, DrawsAsGdiDoes) {
    const DrawingCase& c = GetParam();
    RasterSurface raster(c.size, fonts);
    drawCase(c, raster);
    Image mine = raster.toImage();
    writePpm(rasterDir() + "/" + c.name + ".ppm", mine);
    std::optional<Image> gdi = readPpm(gdiDir() + "/" + c.name + ".ppm");
    ASSERT_TRUE(gdi) << "no GDI picture of " << c.name;
    ASSERT_EQ(gdi->size(), mine.size());
    if (c.agreement == Agreement::Exact) {
        int count = 0;
        std::string where = differences(mine, *gdi, count);
        EXPECT_EQ(count, 0) << count << " pixels differ:" << where << " (pictures in " << kOutputDir << ")";
    } else {
        Rect a = drawnBox(mine), b = drawnBox(*gdi);
        bool close = std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 &&
                     std::abs(a.right - b.right) <= 1 && std::abs(a.bottom - b.bottom) <= 1;
        EXPECT_TRUE(close) << "raster box " << describe(a) << ", GDI box " << describe(b) << " (pictures in "
                           << kOutputDir << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterAgainstGdi, ::testing::ValuesIn(drawingCases()),
                         [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

/// The extents GDI wrote, by case name.
std::map<std::string, Size> gdiExtents() {
    std::map<std::string, Size> extents;
    std::ifstream in(gdiDir() + "/extents.txt");
    std::string name;
    Size size;
    while (in >> name >> size.width >> size.height) extents[name] = size;
    return extents;
}

// Hinting differs between Wine's text and ours, so a width may be off by a
// pixel every few characters; heights come from the face's metrics and agree.
TEST_F(GdiComparison, MeasuresTextAsGdiDoes) {
    std::map<std::string, Size> gdi = gdiExtents();
    RasterSurface raster(Size{8, 8}, fonts);
    for (const MeasuringCase& c : measuringCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(gdi.count(c.name)) << "GDI wrote no extent";
        Size mine = measureCase(c, raster);
        EXPECT_EQ(mine.height, gdi[c.name].height);
        int tolerance = 1 + int(c.text.size()) / 8;
        EXPECT_LE(std::abs(mine.width - gdi[c.name].width), tolerance)
            << "raster " << mine.width << ", GDI " << gdi[c.name].width;
    }
}

}  // namespace
}  // namespace hl
