// The saver run by the real screensaver daemons on a private server:
// XScreenSaver with Horalune as its only saver, and xsecurelock with
// Horalune's saver module. The daemons refuse root, so as root they run as
// the user scripts/setup makes; a test that cannot run them fails.
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e_x11/daemon_home.h"
#include "tests/e2e_x11/x11_fixture.h"

namespace hl::e2e {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kGround{255, 234, 245};

class DaemonTest : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        m_home.write(".xscreensaver",
                     "timeout: 1:00:00\nlock: False\nsplash: False\nfade: False\nunfade: False\nmode: one\n"
                     "selected: 0\nprograms: \"Horalune - Merivane\" " + m_home.program().string() + " -root \\n\n");
        if (geteuid() == 0) {
            const passwd* user = getpwnam(kDaemonUser);
            ASSERT_NE(user, nullptr) << "no user " << kDaemonUser << " to run the daemons as: run scripts/setup";
            ASSERT_TRUE(m_home.giveTo(*user));
            m_asUser = {"setpriv", std::string("--reuid=") + kDaemonUser, std::string("--regid=") + kDaemonUser,
                        "--init-groups"};
        }
    }

    /// Starts a program as the daemons' user with its home and the display.
    std::unique_ptr<ChildProcess> startAsUser(const std::vector<std::string>& command,
                                              std::map<std::string, std::string> env = {}) {
        std::vector<std::string> argv = m_asUser;
        argv.insert(argv.end(), command.begin(), command.end());
        env["DISPLAY"] = display();
        env["HOME"] = m_home.path().string();
        env["USER"] = env["LOGNAME"] = geteuid() == 0 ? kDaemonUser : getpwuid(geteuid())->pw_name;
        return std::make_unique<ChildProcess>(argv, env, m_home.path().string(),
                                              (m_home.path() / "daemon.log").string());
    }

    /// The running copy of the program, once it runs (0 before).
    pid_t saverProcess() const {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code error;
            const fs::path exe = fs::read_symlink(entry.path() / "exe", error);
            if (!error && exe == m_home.program() && !exited(std::stoi(entry.path().filename()))) {
                return std::stoi(entry.path().filename());
            }
        }
        return 0;
    }

    /// The name a process was started by, its argument 0.
    static std::string startedAs(pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
        std::string name;
        std::getline(in, name, '\0');
        return name;
    }

    /// Gone, or a zombie waiting for its parent.
    static bool exited(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const auto state = line.rfind(')');
        return state == std::string::npos || line.substr(state + 2, 1) == "Z";
    }

    /// The whole screen shows the saver: the ground, the band along the
    /// foot and the clock's face.
    bool screenShowsTheSaver() {
        for (const Point p : {Point{0, 0}, Point{1279, 0}, Point{640, 10}, Point{100, 400}, Point{1200, 500}}) {
            if (client().pixel(p) != kGround) return false;
        }
        const Rgb foot = client().pixel({640, 1023});
        if (foot == kGround || client().pixel({5, 1023}) != foot) return false;
        const Image face = client().capture(Rect{189, 88, 1121, 933});
        const auto marked = std::count_if(face.pixels.begin(), face.pixels.end(), [](Rgb p) { return p != kGround; });
        return marked > 1000;
    }

    void expectShownThenEnded(const std::function<void()>& end, const char* how) {
        EXPECT_TRUE(waitUntil([this] { return screenShowsTheSaver(); }, 30s))
            << "the screen does not show the saver; the daemon's log:\n" << m_home.read("daemon.log");
        pid_t saver = 0;
        ASSERT_TRUE(waitUntil([&] { return (saver = saverProcess()) != 0; }, 10s))
            << "the saver is not running; the daemon's log:\n" << m_home.read("daemon.log");
        // Started by its absolute path, as `ps` shows it.
        EXPECT_EQ(startedAs(saver), m_home.program().string());
        end();
        EXPECT_TRUE(waitUntil([&] { return exited(saver); }, 3s))
            << "the saver still runs 3 s after " << how << "; the daemon's log:\n" << m_home.read("daemon.log");
    }

    DaemonHome m_home;
    std::vector<std::string> m_asUser;
};

TEST_F(DaemonTest, XScreenSaverRunsItOnActivationAndEndsItOnDeactivation) {
    const std::unique_ptr<ChildProcess> daemon = startAsUser({"xscreensaver", "-no-splash", "-verbose"});
    // The daemon takes its time to start; the command fails until it runs.
    const bool activated = waitUntil(
        [&] {
            const auto command = startAsUser({"xscreensaver-command", "-activate"});
            return command->wait(10000) == 0;
        },
        30s);
    ASSERT_TRUE(activated) << "xscreensaver-command -activate failed for 30 s; the log:\n" << m_home.read("daemon.log");
    expectShownThenEnded(
        [&] {
            const auto command = startAsUser({"xscreensaver-command", "-deactivate"});
            EXPECT_EQ(command->wait(10000), 0);
        },
        "xscreensaver-command -deactivate");
    EXPECT_TRUE(daemon->running());
}

TEST_F(DaemonTest, XSecureLockRunsItsSaverModuleAndItEndsWithTheLocker) {
    const std::unique_ptr<ChildProcess> locker =
        startAsUser({"xsecurelock"}, {{"XSECURELOCK_SAVER", m_home.saverModule().string()}});
    expectShownThenEnded([&] { kill(locker->pid(), SIGTERM); }, "the locker got SIGTERM");
}

}  // namespace
}  // namespace hl::e2e
