// The saver on a compositor without the layer shell, as GNOME is: headless
// weston (pixman renderer, its desktop shell), run as an unprivileged user
// with no X display about. The saver is then one fullscreen window per
// output. A test that cannot start weston fails.
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e_wayland/user_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/wait_until.h"

namespace hl::e2e {
namespace {

using namespace std::chrono_literals;

constexpr char kSocket[] = "horalune-weston";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Headless weston with one output of 1920 x 1080 in a folder of its own,
/// its debug protocol on so that its scene graph can be read.
class WestonSession {
public:
    WestonSession() : m_folder({}) {
        if (!m_folder.failure().empty()) {
            m_failure = m_folder.failure();
            return;
        }
        m_weston = start({"weston", "--backend=headless-backend.so", "--use-pixman", "--width=1920", "--height=1080",
                          std::string("--socket=") + kSocket, "--idle-time=0", "--debug"},
                         "weston.log");
        // The desktop shell's panel is the last thing it shows at start.
        const bool started =
            waitUntil([this] { return sceneGraph().find("panel for output") != std::string::npos; }, 20s, 100ms);
        if (!started) {
            m_failure = "headless weston did not start (see " + (m_folder.path() / "weston.log").string() + ")";
        }
    }

    const std::string& failure() const { return m_failure; }
    std::string program() const { return m_folder.program(); }
    const std::filesystem::path& folder() const { return m_folder.path(); }

    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& command, const std::string& log) {
        return std::make_unique<ChildProcess>(m_folder.asUser(command, {{"WAYLAND_DISPLAY", kSocket}}),
                                              std::map<std::string, std::string>{}, "",
                                              (m_folder.path() / log).string());
    }

    /// What weston shows, topmost first, as its debug tool prints it; empty
    /// when it cannot be read.
    std::string sceneGraph() {
        const std::filesystem::path file = m_folder.path() / "scene-graph.txt";
        std::filesystem::remove(file);
        auto dump = start({"weston-debug", "-o", file.string(), "scene-graph"}, "weston-debug.log");
        if (dump->wait(10'000) != 0) return {};
        return readFile(file);
    }

private:
    UserFolder m_folder;
    std::string m_failure;
    std::unique_ptr<ChildProcess> m_weston;
};

/// The description of the topmost view in a scene graph: its line and the
/// lines below it up to the next view.
std::string topmostView(const std::string& graph) {
    const std::size_t first = graph.find("View ");
    if (first == std::string::npos) return {};
    const std::size_t next = graph.find("View ", first + 1);
    return graph.substr(first, next == std::string::npos ? std::string::npos : next - first);
}

class WestonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_weston = std::make_unique<WestonSession>();
        ASSERT_EQ(m_weston->failure(), "");
    }

    WestonSession& weston() { return *m_weston; }

private:
    std::unique_ptr<WestonSession> m_weston;
};

TEST_F(WestonTest, TheSaverIsAFullscreenWindowAboveEverythingAndEndsOnSigterm) {
    auto run = weston().start({weston().program(), "/s"}, "horalune.log");
    std::string top;
    const bool shown = waitUntil(
        [&] {
            top = topmostView(weston().sceneGraph());
            return top.find("of horalune") != std::string::npos;
        },
        20s, 100ms);
    ASSERT_TRUE(shown) << "the saver's window is not the topmost view within twenty seconds:\n" << top;
    EXPECT_NE(top.find("role xdg_toplevel"), std::string::npos) << top;
    EXPECT_NE(top.find("position: (0, 0) -> (1920, 1080)"), std::string::npos) << "not the whole output:\n" << top;
    EXPECT_NE(top.find("[fully opaque]"), std::string::npos) << top;
    pause(500ms);
    ASSERT_TRUE(run->running()) << readFile(weston().folder() / "horalune.log");
    kill(run->pid(), SIGTERM);
    EXPECT_EQ(run->wait(5000), std::optional<int>(0)) << "SIGTERM did not end the saver with exit code 0";
}

TEST_F(WestonTest, AWallpaperNeedsTheLayerShellAndSaysSo) {
    auto run = weston().start({weston().program(), "-root"}, "horalune.log");
    EXPECT_EQ(run->wait(10'000), std::optional<int>(1));
    const std::string said = readFile(weston().folder() / "horalune.log");
    EXPECT_NE(said.find("zwlr_layer_shell_v1"), std::string::npos) << said;
}

}  // namespace
}  // namespace hl::e2e
