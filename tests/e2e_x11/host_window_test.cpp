// The saver inside a window another program owns, named by its id: it
// fills the window, follows its size, ignores input and ends with the
// window or on SIGTERM; small windows get a miniature of the whole screen.
// With -window the window is an ordinary one of the program's own, which
// input ends as in saver mode, or closing it.
#include <signal.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/area_average.h"
#include "platform/posix/posix_local_time.h"
#include "tests/e2e_x11/host_window_fixture.h"
#include "tools/snapshot/snapshot.h"

namespace hl::e2e {
namespace {

Rgb meanColor(const Image& image) {
    long long r = 0, g = 0, b = 0;
    for (const Rgb& p : image.pixels) {
        r += p.r;
        g += p.g;
        b += p.b;
    }
    const long long n = std::max<long long>(1, (long long)image.pixels.size());
    return Rgb{std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n)};
}

bool close(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class HostWindowTest : public HostWindowFixture {
protected:
    /// Waits until the host shows the ground at every point given (the
    /// program may take seconds to start on a busy machine).
    void waitForGround(std::initializer_list<Point> points) {
        const bool shown = waitUntil(
            [&] {
                for (const Point& p : points)
                    if (client().pixel(p) != kGround) return false;
                return true;
            },
            10s);
        ASSERT_TRUE(shown) << "the host window does not show the saver's ground";
    }

    /// Expects the host to show the full layout at its size: the headless
    /// snapshot at that size outside the parts that show the time.
    void expectFullLayout(Size size) {
        const Image shown = client().capture(Rect{0, 0, size.width, size.height});
        const Image expected = takeSnapshot(false, size, readPosixLocalTime());
        // The date line and the clock panel show the time; everything else is fixed.
        const Rect dateLine{0, 19, size.width, 51};
        const Rect clockPanel{189, 88, size.width - 159, size.height - 91};
        int differing = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const Point p{x, y};
                if (dateLine.contains(p) || clockPanel.contains(p)) continue;
                if (shown.at(x, y) != expected.at(x, y)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << "pixels outside the date line and the clock differ from the snapshot";
    }

    /// Grows the host to 1024 x 768 and, once the saver has followed,
    /// expects the full layout there.
    void expectFullLayoutOnceGrown() {
        client().resizeWindow(m_host, Size{1024, 768});
        ASSERT_TRUE(waitUntil([this] { return showsTheBandAtTheFootOf1024x768(); }, 10s))
            << "the host grown to 1024 x 768 shows no full layout";
        settle();
        expectFullLayout(Size{1024, 768});
    }

    /// Expects the host to show a miniature of the whole screen: the
    /// snapshot at the screen's size scaled down to the host's.
    void expectMiniature(Size size) {
        const Image shown = client().capture(Rect{0, 0, size.width, size.height});
        Image screen = takeSnapshot(false, Size{kScreenWidth, kScreenHeight}, readPosixLocalTime());
        std::vector<std::uint32_t> source, scaled(std::size_t(size.width * size.height));
        for (const Rgb& p : screen.pixels) source.push_back(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        scaleAreaAverage(PixelBlock{source.data(), screen.size(), screen.width},
                         PixelBlock{scaled.data(), size, size.width});
        Image expected(size.width, size.height);
        for (std::size_t i = 0; i < scaled.size(); ++i)
            expected.pixels[i] =
                Rgb{std::uint8_t(scaled[i] >> 16), std::uint8_t(scaled[i] >> 8), std::uint8_t(scaled[i])};

        // The band along the foot, the ground along the top, and the whole
        // close to the full picture.
        const int foot = size.height - 1;
        for (int x = 0; x < size.width; x += 7) {
            EXPECT_EQ(shown.at(x, 0), kGround) << "at x " << x;
            EXPECT_TRUE(close(shown.at(x, foot), expected.at(x, foot), 1)) << "the band at x " << x;
        }
        EXPECT_NE(shown.at(5, foot), kGround);
        const Rgb mean = meanColor(shown), expectedMean = meanColor(expected);
        EXPECT_TRUE(close(mean, expectedMean, 3))
            << "mean " << int(mean.r) << "," << int(mean.g) << "," << int(mean.b) << " expected "
            << int(expectedMean.r) << "," << int(expectedMean.g) << "," << int(expectedMean.b);
    }

    void expectEndedWithinASecond(const char* after) {
        const std::optional<int> code = m_run->wait(1000);
        ASSERT_TRUE(code.has_value()) << "still running a second after " << after;
        EXPECT_EQ(*code, 0);
        EXPECT_TRUE(noSegmentLeft(m_run->pid())) << "a shared-memory segment outlived the program";
    }
};

TEST_F(HostWindowTest, ShowsWhatTheSnapshotShowsAtTheHostsSizeAndIgnoresInput) {
    ASSERT_NO_FATAL_FAILURE(startIn(Size{1024, 768}));
    ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {1023, 0}, {1023, 600}, {100, 400}}));
    settle();
    expectFullLayout(Size{1024, 768});

    client().moveTo({100, 300});
    client().moveTo({200, 400});
    client().click(Button1);
    client().keys({XK_a});
    settle();
    EXPECT_TRUE(m_run->running()) << "input into the host window ended the saver";

    // The host grows and shrinks: the saver follows, its band at the foot.
    client().resizeWindow(m_host, Size{900, 700});
    EXPECT_TRUE(waitUntil([this] { return client().pixel({899, 699}) != client().pixel({899, 600}); }, 5s))
        << "the band did not follow the host's new foot";
    EXPECT_EQ(client().pixel({899, 600}), kGround);

    kill(m_run->pid(), SIGTERM);
    expectEndedWithinASecond("SIGTERM");
}

TEST_F(HostWindowTest, EndsWhenTheHostWindowIsDestroyed) {
    ASSERT_NO_FATAL_FAILURE(startIn(Size{1024, 768}));
    ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {1023, 0}}));
    client().destroyWindow(m_host);
    expectEndedWithinASecond("the host window was destroyed");
}

TEST_F(HostWindowTest, ASmallHostShowsAMiniatureOfTheWholeScreen) {
    ASSERT_NO_FATAL_FAILURE(startIn(Size{320, 200}));
    ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {319, 0}, {160, 1}}));
    settle();
    expectMiniature(Size{320, 200});
    kill(m_run->pid(), SIGINT);
    expectEndedWithinASecond("SIGINT");
}

TEST_F(HostWindowTest, AHostShrunkBelowTheDesignSizeShowsTheMiniatureAndGrownAboveItTheFullLayout) {
    ASSERT_NO_FATAL_FAILURE(startIn(Size{1024, 768}));
    ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {1023, 0}}));

    client().resizeWindow(m_host, Size{400, 300});
    // The miniature's band is a few rows high; the full layout's, squeezed
    // into the host, would reach far higher.
    ASSERT_TRUE(waitUntil([this] { return client().pixel({5, 296}) != kGround && client().pixel({5, 240}) == kGround; },
                          10s))
        << "the host shrunk to 400 x 300 shows no miniature";
    settle();
    expectMiniature(Size{400, 300});

    ASSERT_NO_FATAL_FAILURE(expectFullLayoutOnceGrown());
    kill(m_run->pid(), SIGTERM);
    expectEndedWithinASecond("SIGTERM");
}

TEST_F(HostWindowTest, AHostGrownAboveTheDesignSizeShowsTheFullLayout) {
    ASSERT_NO_FATAL_FAILURE(startIn(Size{400, 300}));
    ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {399, 0}}));

    ASSERT_NO_FATAL_FAILURE(expectFullLayoutOnceGrown());
    kill(m_run->pid(), SIGTERM);
    expectEndedWithinASecond("SIGTERM");
}

TEST_F(HostWindowTest, AtTwiceTheDensityAHostBelowTwiceTheDesignSizeShowsAMiniature) {
    // 1024 x 768 device pixels at Xft.dpi 192 are 512 x 384 logical ones,
    // less than the design: the screen, scaled down, shows its band 3/4 of
    // 2 x 91 rows high, where the layout squeezed into the host would show
    // the whole 2 x 91.
    client().setResources("Xft.dpi: 192\n");
    ASSERT_NO_FATAL_FAILURE(startIn(Size{1024, 768}));
    ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {1023, 0}}));
    EXPECT_TRUE(waitUntil([this] { return client().pixel({5, 766}) != kGround && client().pixel({5, 610}) == kGround; },
                          10s))
        << "the host shows no miniature";
    kill(m_run->pid(), SIGTERM);
    expectEndedWithinASecond("SIGTERM");
}

TEST_F(HostWindowTest, DashWindowOpensAResizableWindowOfItsOwnThatInputOrClosingEnds) {
    const auto openOwnWindow = [&] {
        m_run = startProgram({"-window", "-display", display()});
        std::optional<XWindowInfo> window;
        EXPECT_TRUE(waitUntil([&] { return (window = client().findWindow("Horalune - Merivane")).has_value(); }, 10s))
            << "no window titled \"Horalune - Merivane\"";
        return window.value_or(XWindowInfo{});
    };
    const XWindowInfo window = openOwnWindow();
    ASSERT_NE(window.id, 0u);
    // At the saver's design size, laid out as the snapshot of that size.
    EXPECT_EQ(window.bounds, (Rect{0, 0, 792, 574}));
    ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {791, 0}, {700, 100}}));
    settle();
    expectFullLayout(Size{792, 574});
    // Resized, the saver follows.
    client().resizeWindow(window.id, Size{1024, 768});
    EXPECT_TRUE(waitUntil([this] { return showsTheBandAtTheFootOf1024x768(); }, 10s))
        << "the window grown to 1024 x 768 shows no full layout";
    client().sendDeleteWindow(window.id);
    expectEndedWithinASecond("closing the window");

    // Input on the ground, beside the clock (which takes no input itself).
    const std::pair<const char*, std::function<void()>> enders[] = {
        {"a key", [&] { client().keys({XK_a}); }},
        {"a click", [&] { client().click(Button1); }},
        {"a pointer movement", [&] { client().moveTo({710, 210}); }},
    };
    for (const auto& [how, end] : enders) {
        ASSERT_NE(openOwnWindow().id, 0u) << how;
        ASSERT_NO_FATAL_FAILURE(waitForGround({{0, 0}, {791, 0}})) << how;
        // The first report only records where the pointer is.
        client().moveTo({700, 200});
        settle();
        EXPECT_TRUE(m_run->running()) << how;
        end();
        expectEndedWithinASecond(how);
    }
}

/// A host switch that names no window: one line naming the value, exit 1.
struct BadHost {
    std::vector<std::string> arguments;
    std::string environment;  // XSCREENSAVER_WINDOW, when not empty
    std::string named;        // what the message must name
};

class BadHostTest : public X11Fixture, public ::testing::WithParamInterface<BadHost> {};

TEST_P(BadHostTest, SaysWhichValueAndExitsWithOne) {
    const BadHost& bad = GetParam();
    // One log for each test process: the cases may run side by side.
    const std::string log = ::testing::TempDir() + "horalune_bad_host_" + std::to_string(getpid()) + ".log";
    std::remove(log.c_str());
    std::map<std::string, std::string> env{{"DISPLAY", display()}};
    if (!bad.environment.empty()) env["XSCREENSAVER_WINDOW"] = bad.environment;
    std::vector<std::string> argv{HORALUNE_PATH};
    argv.insert(argv.end(), bad.arguments.begin(), bad.arguments.end());
    ChildProcess run(argv, env, "", log);
    const std::optional<int> code = run.wait(2000);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string message = text.str();
    EXPECT_NE(message.find(bad.named), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_TRUE(client().mappedWindows().empty()) << "a window was mapped";
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadHostTest,
    ::testing::Values(BadHost{{"--window-id", "zz12"}, "", "zz12"}, BadHost{{"-window-id", "0x"}, "", "0x"},
                      BadHost{{"-window-id", "12ab"}, "", "12ab"}, BadHost{{"--window-id", "-5"}, "", "-5"},
                      BadHost{{"--window-id", "0x1ffffff0"}, "", "0x1ffffff0"},
                      BadHost{{"--window-id", "99999999"}, "", "99999999"},
                      BadHost{{"-root"}, "0x7fffff", "0x7fffff"}, BadHost{{"-root"}, "window", "window"},
                      BadHost{{"--window-id"}, "", "--window-id"}, BadHost{{"-window-id", ""}, "", "''"},
                      BadHost{{"--window-id", " "}, "", "' '"}, BadHost{{"-window", "-display"}, "", "-display"}));

TEST(NoDisplayTest, HostRequestsThatShowNoWindowNeedNoDisplay) {
    for (const char* request : {"/p", "/a", "/x"}) {
        ChildProcess run({HORALUNE_PATH, request, "1234"}, {{"DISPLAY", ""}}, "", "");
        const std::optional<int> code = run.wait(2000);
        ASSERT_TRUE(code.has_value()) << request;
        EXPECT_EQ(*code, 0) << request;
    }
}

}  // namespace
}  // namespace hl::e2e
