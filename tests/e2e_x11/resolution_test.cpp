// How large the windows are drawn follows the desktop's setting, the
// Xft.dpi resource, not the screen's physical size; and a very high setting
// still gives a saver that covers the screen.
#include <X11/keysym.h>

#include <ostream>

#include "tests/e2e_x11/x11_fixture.h"

namespace hl::e2e {
namespace {

// The about window's client size at 96 pixels per inch.
constexpr Size kAboutAt96{388, 203};

struct Resolution {
    const char* name;
    const char* serverDpi;  // what the screen's millimetres say
    std::string resources;  // the server's resource database
    double scale;           // of the windows against 96 pixels per inch
};

void PrintTo(const Resolution& r, std::ostream* os) { *os << r.name; }

class ResolutionTest : public X11Fixture, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override {
        startServer(24, {"-dpi", GetParam().serverDpi});
        if (!GetParam().resources.empty()) client().setResources(GetParam().resources);
    }
};

TEST_P(ResolutionTest, TheAboutWindowIsScaledByXftDpiAlone) {
    const std::unique_ptr<ChildProcess> run = startProgram({"/c"});
    const std::optional<Window> window = client().waitForMappedWindow(5s);
    ASSERT_TRUE(window.has_value()) << "no window was mapped";
    const Rect place = client().bounds(*window);
    // Scaling goes by the rounded text height: within a pixel or two.
    EXPECT_NEAR(place.width(), kAboutAt96.width * GetParam().scale, 2 + kAboutAt96.width * GetParam().scale / 50);
    EXPECT_NEAR(place.height(), kAboutAt96.height * GetParam().scale, 2 + kAboutAt96.height * GetParam().scale / 50);
    client().sendDeleteWindow(*window);
    EXPECT_EQ(run->wait(2000), std::optional<int>(0));
}

// However large the design is scaled, the saver covers the screen once
// active, painted all over (an X window shows black where it was never drawn).
TEST_P(ResolutionTest, TheSaverCoversTheScreen) {
    client().moveTo({60, 60});
    const std::unique_ptr<ChildProcess> run = startProgram({"/s"});
    auto painted = [this] {
        const auto& mapped = client().mappedWindows();
        if (mapped.empty() || client().bounds(mapped.front()) != Rect{0, 0, kScreenWidth, kScreenHeight}) return false;
        const Image screen = client().capture(Rect{0, 0, kScreenWidth, kScreenHeight});
        int black = 0, points = 0;
        for (int y = 5; y < kScreenHeight; y += 32)
            for (int x = 5; x < kScreenWidth; x += 32, ++points) black += screen.at(x, y) == Rgb{0, 0, 0} ? 1 : 0;
        // A few dots of the face may be black.
        return black * 100 <= points;
    };
    EXPECT_TRUE(waitUntil(painted, 5s)) << "the saver did not cover the screen with its picture";
    client().keys({XK_a});
    EXPECT_EQ(run->wait(2000), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(
    , ResolutionTest,
    ::testing::Values(Resolution{"NoSettingOnA100DpiScreen", "100", "", 1.0},
                      Resolution{"XftDpi192", "96", "Xft.dpi: 192\n", 2.0},
                      // The scale factor stops at 5, the most a desktop offers.
                      Resolution{"XftDpi960OnA960DpiScreen", "960", "Xft.dpi:\t960\n", 5.0}),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hl::e2e
