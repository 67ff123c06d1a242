// The ticks let pass and counted leave the screen as every tick would, pixel
// for pixel, on the raster canvas's tiles: the saver's clock, its centre on
// a corner of four tiles so that every hand and the disc cross tile edges,
// its second hand jumping and sweeping, compared in the middle of each
// second for 75 seconds of virtual time (a change of minute among them).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/pixel_tiles.h"
#include "platform/headless/headless_platform.h"
#include "saver/main_u.h"
#include "tests/support/program_window.h"
#include "tests/support/test_printers.h"

namespace hl {
namespace {

constexpr int kTile = PixelTiles::kTileSize;
constexpr int kSeconds = 75;
// Virtual time 0 is 705 ms past a second: the middle of each second after it.
constexpr std::uint64_t kFirstMiddle = 800;

// The first pixel where two images differ, or an empty text.
std::string firstDifference(const Image& a, const Image& b) {
    if (a.size() != b.size()) return "the sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) return testing::PrintToString(Point{x, y});
    return {};
}

// A digest of every pixel of an image (FNV-1a): two runs' screens, too many
// to keep, are compared by it.
std::uint64_t digest(const Image& image) {
    std::uint64_t h = 14695981039346656037u;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.at(x, y);
            for (std::uint8_t byte : {p.r, p.g, p.b}) h = (h ^ byte) * 1099511628211u;
        }
    return h;
}

// What one run of the saver showed, every tick run or ticks let pass: the
// screen's digest in the middle of each second, and the last screen.
struct Shown {
    std::vector<std::uint64_t> digests;
    Image last;
};

Shown runSaver(bool everyTick, bool secJump) {
    HeadlessOptions options;
    options.runEveryTick = everyTick;
    test::ProgramWindow<Tmain> saver(options);
    Tmain& form = *saver.form;
    form.AnalogClock1->SetSecJump(secJump);
    Shown shown;
    saver.run([&] {
        HeadlessPlatform& platform = saver.platform;
        // The clock's centre moved onto a corner of the form's tiles.
        const Rect window = platform.screenBounds(form.window());
        const Rect clock = platform.screenBounds(form.AnalogClock1->window());
        const Point centre{clock.left - window.left + clock.width() / 2, clock.top - window.top + clock.height() / 2};
        TPanel& panel = *form.Panel2;
        panel.SetBounds(panel.Left() + (centre.x / kTile + 1) * kTile - centre.x,
                        panel.Top() + (centre.y / kTile + 1) * kTile - centre.y, panel.Width(), panel.Height());
        platform.processPending();
        const Rect moved = platform.screenBounds(form.AnalogClock1->window());
        EXPECT_EQ((moved.left - window.left + moved.width() / 2) % kTile, 0) << "the clock's centre on a tile corner";
        EXPECT_EQ((moved.top - window.top + moved.height() / 2) % kTile, 0);
        for (int second = 0; second < kSeconds; ++second) {
            platform.advance(unsigned(kFirstMiddle + std::uint64_t(second) * 1000 - platform.elapsed()));
            shown.digests.push_back(digest(platform.screenshot()));
        }
        shown.last = platform.screenshot();
    });
    return shown;
}

TEST(QuietTicksOnTiles, CountedTicksLeaveThePixelsEveryTickWould) {
    for (bool secJump : {true, false}) {
        SCOPED_TRACE(secJump ? "jumping" : "sweeping");
        const Shown every = runSaver(true, secJump), counted = runSaver(false, secJump);
        ASSERT_EQ(counted.digests.size(), every.digests.size());
        for (std::size_t second = 0; second < every.digests.size(); ++second)
            ASSERT_EQ(counted.digests[second], every.digests[second])
                << "the screens differ at " << kFirstMiddle + second * 1000 << " ms";
        EXPECT_EQ(firstDifference(counted.last, every.last), "");
    }
}

}  // namespace
}  // namespace hl
