// The saver's picture reaches the screen whatever way the server takes
// images: through memory passed to it as a descriptor, as plain image data
// over TCP (which carries no descriptor, and where the server shares no
// memory with a client it cannot identify) and when the server offers no
// MIT-SHM, and converted on a 16-bit screen.
#include <cstdlib>

#include <X11/keysym.h>

#include "tests/e2e_x11/x11_fixture.h"

namespace hl::e2e {
namespace {

constexpr Rgb kGround{255, 234, 245};
// A 16-bit screen keeps 5 or 6 bits of each channel.
constexpr int kTolerance = 8;

bool near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

struct ServerSetup {
    const char* name;
    int depth;
    std::vector<std::string> arguments;
    /// The host the program reaches the server at; empty for the local socket.
    std::string host;
};

class DisplayFormatTest : public X11Fixture, public ::testing::WithParamInterface<ServerSetup> {
protected:
    void SetUp() override { startServer(GetParam().depth, GetParam().arguments); }
};

TEST_P(DisplayFormatTest, TheSaverShowsItsGroundAndClosesOnAKey) {
    client().moveTo({60, 60});
    const auto run = std::make_unique<ChildProcess>(
        std::vector<std::string>{HORALUNE_PATH, "/s"},
        std::map<std::string, std::string>{{"DISPLAY", GetParam().host + display()}}, "", "");
    EXPECT_TRUE(waitUntil(
        [this] {
            return near(client().pixel({0, 0}), kGround) && near(client().pixel({1279, 70}), kGround) &&
                   near(client().pixel({100, 400}), kGround);
        },
        5s))
        << "the ground did not reach the screen";
    client().keys({XK_a});
    const std::optional<int> code = run->wait(1000);
    ASSERT_TRUE(code.has_value()) << "the saver did not close on a key";
    EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, DisplayFormatTest,
                         ::testing::Values(ServerSetup{"SharedMemory", 24, {}, ""},
                                           ServerSetup{"Tcp", 24, {"-listen", "tcp"}, "127.0.0.1"},
                                           ServerSetup{"NoSharedMemory", 24, {"-extension", "MIT-SHM"}, ""},
                                           ServerSetup{"SixteenBits", 16, {}, ""}),
                         [](const ::testing::TestParamInfo<ServerSetup>& info) { return info.param.name; });

}  // namespace
}  // namespace hl::e2e
