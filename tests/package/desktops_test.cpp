// The installed package inside the desktops' own screensaver daemons, run
// as the unprivileged user scripts/setup makes (as the tests' own user when
// not root): MATE's preferences list it, mate-screensaver shows it on every
// monitor of a real Xorg when activated and ends it on deactivation, and
// xsecurelock's saver_xscreensaver starts the saver ~/.xscreensaver
// chooses. The package is installed on the system by the package_install
// test before these run; a daemon that cannot run fails the test.
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"
#include "tests/support/xorg_server.h"
#include "tests/support/xvfb_server.h"

namespace hl::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr Rgb kGround{255, 234, 245};
constexpr char kInstalledProgram[] = "/usr/bin/horalune";
constexpr char kDaemonUser[] = "horalune-test";

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Whether a monitor shows the saver: the ground at its top corners, the
/// band along its foot.
bool showsTheSaver(XTestClient& client, const Rect& monitor) {
    return client.pixel({monitor.left, monitor.top}) == kGround &&
           client.pixel({monitor.right - 1, monitor.top}) == kGround &&
           client.pixel({monitor.left + 5, monitor.bottom - 1}) != kGround;
}

/// The running copies of the installed program, however they were started
/// (the daemons start it through the link among XScreenSaver's hacks).
std::vector<pid_t> saverProcesses() {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        if (fs::read_symlink(entry.path() / "exe", error) != kInstalledProgram || error) continue;
        const std::string stat = fileText(entry.path() / "stat");
        const auto state = stat.rfind(')');
        if (state != std::string::npos && stat.substr(state + 2, 1) != "Z")
            found.push_back(std::stoi(entry.path().filename()));
    }
    return found;
}

/// A desktop user's session: a home of their own, a session bus, settings
/// kept in ~/.config/glib-2.0/settings/keyfile, and the display.
class DesktopSession {
public:
    explicit DesktopSession(std::string display) : m_display(std::move(display)) {
        char pattern[] = "/tmp/horalune-desktop-XXXXXX";
        m_home = mkdtemp(pattern);
        fs::create_directories(m_home / ".config/glib-2.0/settings");
        if (geteuid() == 0) {
            m_asUser = {"setpriv", std::string("--reuid=") + kDaemonUser, std::string("--regid=") + kDaemonUser,
                        "--init-groups"};
        }
    }
    ~DesktopSession() {
        m_bus.reset();
        fs::remove_all(m_home);
    }

    /// Writes a file in the home; false when it cannot be handed to the user.
    bool write(const std::string& name, const std::string& text) {
        std::ofstream(m_home / name) << text;
        return handToUser();
    }
    /// Starts the session bus; false when it does not answer.
    bool startBus() {
        m_bus = start({"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + (m_home / "bus").string()});
        return waitUntil([&] { return fs::exists(m_home / "bus"); }, 10s);
    }
    /// Starts a program as the user, its output in the session's log.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& command) {
        std::vector<std::string> argv = m_asUser;
        argv.insert(argv.end(), command.begin(), command.end());
        const std::string user = geteuid() == 0 ? kDaemonUser : getpwuid(geteuid())->pw_name;
        return std::make_unique<ChildProcess>(
            argv,
            std::map<std::string, std::string>{{"DISPLAY", m_display},
                                               {"HOME", m_home.string()},
                                               {"USER", user},
                                               {"LOGNAME", user},
                                               {"GSETTINGS_BACKEND", "keyfile"},
                                               {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (m_home / "bus").string()},
                                               {"XDG_RUNTIME_DIR", m_home.string()}},
            m_home.string(), (m_home / "session.log").string());
    }
    /// Runs a program as the user to its end; its exit code (nothing when
    /// it ran for longer than the limit).
    std::optional<int> run(const std::vector<std::string>& command, int limitMs = 20000) {
        return start(command)->wait(limitMs);
    }
    std::string log() const { return fileText(m_home / "session.log"); }
    const fs::path& home() const { return m_home; }

private:
    bool handToUser() {
        if (geteuid() != 0) return true;
        const passwd* user = getpwnam(kDaemonUser);
        if (user == nullptr) return false;
        for (const auto& entry : fs::recursive_directory_iterator(m_home))
            if (chown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0) return false;
        return chown(m_home.c_str(), user->pw_uid, user->pw_gid) == 0;
    }

    std::string m_display;
    fs::path m_home;
    std::vector<std::string> m_asUser;
    std::unique_ptr<ChildProcess> m_bus;
};

/// mate-screensaver with Horalune as its one theme, never locking.
constexpr char kMateSettings[] =
    "[org/mate/screensaver]\n"
    "mode='single'\n"
    "themes=['screensavers-horalune']\n"
    "lock-enabled=false\n"
    "idle-activation-enabled=false\n";

class DesktopsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kInstalledProgram)) << kInstalledProgram << " is missing: the package_install test "
                                                   << "installs the package these tests run";
        if (geteuid() == 0) {
            ASSERT_NE(getpwnam(kDaemonUser), nullptr) << "no user " << kDaemonUser << ": run scripts/setup";
        }
    }
};

TEST_F(DesktopsTest, MatePreferencesListItAmongTheThemes) {
    XvfbServer server(1024, 768);
    ASSERT_TRUE(server.running());
    DesktopSession session(server.name());
    ASSERT_TRUE(session.write(".config/glib-2.0/settings/keyfile", kMateSettings));
    ASSERT_TRUE(session.startBus()) << session.log();
    // The list as the accessibility interface reads it from the window (the
    // reader copied into the home, which the user can read).
    ASSERT_TRUE(session.write("list_savers.py", fileText(HL_LIST_SAVERS)));
    auto preferences = session.start({"env", "GTK_MODULES=gail:atk-bridge", "mate-screensaver-preferences"});
    // The reader gives up after 60 s without a list.
    const auto listed =
        session.run({"sh", "-c", "python3 list_savers.py mate-screensaver-preferences > list"}, 90000);
    EXPECT_EQ(listed, 0) << "no list of themes was read; the session said:\n" << session.log();
    const std::string list = fileText(session.home() / "list");
    EXPECT_NE(list.find("\nHoralune - Merivane\n"), std::string::npos) << "the list:\n" << list;
}

TEST_F(DesktopsTest, MateScreensaverShowsItOnEveryMonitorAndDeactivationEndsIt) {
    XorgServer server;
    ASSERT_TRUE(server.running()) << "the test needs a real Xorg: " << server.failure();
    ASSERT_TRUE(server.useThreeMonitors());
    XTestClient client(server.name());
    ASSERT_TRUE(client.connected());
    DesktopSession session(server.name());
    ASSERT_TRUE(session.write(".config/glib-2.0/settings/keyfile", kMateSettings));
    ASSERT_TRUE(session.startBus()) << session.log();
    auto daemon = session.start({"mate-screensaver", "--no-daemon"});
    // The daemon takes its time to own its name; the command fails until then.
    ASSERT_TRUE(waitUntil([&] { return session.run({"mate-screensaver-command", "--activate"}) == 0; }, 30s, 500ms))
        << "mate-screensaver-command --activate failed for 30 s; the session said:\n" << session.log();
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::all_of(std::begin(kXorgMonitors), std::end(kXorgMonitors),
                               [&](const Rect& monitor) { return showsTheSaver(client, monitor); });
        },
        30s))
        << "not every monitor shows the saver; the session said:\n" << session.log();
    // One saver for each monitor, each in the daemon's window there.
    EXPECT_EQ(saverProcesses().size(), std::size(kXorgMonitors));

    EXPECT_EQ(session.run({"mate-screensaver-command", "--deactivate"}), 0);
    EXPECT_TRUE(waitUntil([] { return saverProcesses().empty(); }, 5s))
        << saverProcesses().size() << " savers still run 5 s after deactivation; the session said:\n"
        << session.log();
    EXPECT_TRUE(daemon->running());
}

TEST_F(DesktopsTest, XSecureLockStartsTheSaverXScreenSaverChose) {
    XvfbServer server(1280, 1024);
    ASSERT_TRUE(server.running());
    XTestClient client(server.name());
    ASSERT_TRUE(client.connected());
    DesktopSession session(server.name());
    // The lines the README gives for ~/.xscreensaver.
    ASSERT_TRUE(session.write(".xscreensaver",
                              "mode: one\nselected: 0\nprograms: \"Horalune - Merivane\" horalune -root \\n\n"));
    // Debian's XScreenSaver keeps its hacks in /usr/libexec/xscreensaver,
    // not where xsecurelock looks by default.
    auto locker = session.start({"env", "XSECURELOCK_SAVER=saver_xscreensaver",
                                 "XSECURELOCK_XSCREENSAVER_PATH=/usr/libexec/xscreensaver", "xsecurelock"});
    EXPECT_TRUE(waitUntil([&] { return showsTheSaver(client, Rect{0, 0, 1280, 1024}); }, 30s))
        << "the screen does not show the saver; the session said:\n" << session.log();
    EXPECT_EQ(saverProcesses().size(), 1u);
    kill(locker->pid(), SIGTERM);
    EXPECT_TRUE(waitUntil([] { return saverProcesses().empty(); }, 5s))
        << "the saver still runs 5 s after the locker got SIGTERM; the session said:\n" << session.log();
}

}  // namespace
}  // namespace hl::e2e
