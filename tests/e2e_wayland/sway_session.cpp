#include "tests/e2e_wayland/sway_session.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "tests/support/reference_image.h"
#include "tests/support/wait_until.h"

namespace hl::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr char kUnprivilegedUser[] = "horalune-test";

// The first entry of the folder whose name starts with `prefix` and does
// not end with `notSuffix`.
std::string findEntry(const fs::path& folder, const std::string& prefix, const std::string& notSuffix) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        if (!notSuffix.empty() && name.size() >= notSuffix.size() &&
            name.compare(name.size() - notSuffix.size(), notSuffix.size(), notSuffix) == 0) {
            continue;
        }
        return name;
    }
    return {};
}

}  // namespace

SwaySession::SwaySession(const std::vector<SwayOutput>& outputs) {
    char pattern[] = "/tmp/horalune-sway-XXXXXX";
    m_folder = mkdtemp(pattern);
    fs::copy_file(HORALUNE_PATH, m_folder / "horalune");
    fs::copy_file(VIRTUAL_POINTER_PATH, m_folder / "virtual_pointer");
    {
        std::ofstream config(m_folder / "config");
        config << "xwayland disable\n";
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            const SwayOutput& o = outputs[i];
            config << "output HEADLESS-" << i + 1 << " resolution " << o.size.width << "x" << o.size.height
                   << " position " << o.position.x << " " << o.position.y << "\n";
        }
    }
    mkfifo((m_folder / "pointer").c_str(), 0600);
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kUnprivilegedUser);
        if (user == nullptr) {
            m_failure = std::string("no user ") + kUnprivilegedUser + " to run sway as: run scripts/setup";
            return;
        }
        m_user = kUnprivilegedUser;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            if (chown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0) m_failure = "cannot hand the folder over";
        if (chown(m_folder.c_str(), user->pw_uid, user->pw_gid) != 0) m_failure = "cannot hand the folder over";
    }
    chmod(m_folder.c_str(), 0700);
    if (!m_failure.empty()) return;

    m_sway = std::make_unique<ChildProcess>(
        asUser({"sway", "-c", (m_folder / "config").string()},
               {{"WLR_BACKENDS", "headless"},
                {"WLR_RENDERER", "pixman"},
                {"WLR_LIBINPUT_NO_DEVICES", "1"},
                {"WLR_HEADLESS_OUTPUTS", std::to_string(outputs.size())}}),
        std::map<std::string, std::string>{}, "", (m_folder / "sway.log").string());
    const bool started = waitUntil(
        [this] {
            m_waylandDisplay = findEntry(m_folder, "wayland-", ".lock");
            m_swaySocket = findEntry(m_folder, "sway-ipc.", "");
            return !m_waylandDisplay.empty() && !m_swaySocket.empty() && m_sway->running();
        },
        15s);
    if (!started || !swaymsg({"-t", "get_outputs"})) {
        m_failure = "headless sway did not start (see " + (m_folder / "sway.log").string() + ")";
        return;
    }
    m_pointer = start({(m_folder / "virtual_pointer").string(), (m_folder / "pointer").string()}, "pointer.log");
    const bool opened = waitUntil(
        [this] {
            m_pointerFifo = open((m_folder / "pointer").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return m_pointerFifo >= 0 || !m_pointer->running();
        },
        10s);
    if (!opened || m_pointerFifo < 0) m_failure = "the virtual pointer did not start (see pointer.log)";
    m_keyboard = start({"wtype", "-s", "3600000"}, "keyboard.log");
    const bool keyboard = waitUntil(
        [this] { return query({"-t", "get_inputs"}).find("\"keyboard\"") != std::string::npos; }, 10s);
    if (!keyboard) m_failure = "the seat got no keyboard from wtype (see keyboard.log)";
}

SwaySession::~SwaySession() {
    if (m_pointerFifo >= 0) close(m_pointerFifo);
    if (m_pointer) m_pointer->wait(2000);
    m_pointer.reset();
    m_keyboard.reset();
    m_sway.reset();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

std::string SwaySession::program() const { return (m_folder / "horalune").string(); }

std::vector<std::string> SwaySession::asUser(const std::vector<std::string>& command,
                                             const std::map<std::string, std::string>& env) const {
    std::vector<std::string> argv;
    if (!m_user.empty()) {
        argv = {"setpriv", "--reuid=" + m_user, "--regid=" + m_user, "--init-groups"};
    }
    // A clean environment: no X display, nothing of the test's own.
    argv.insert(argv.end(), {"env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + m_folder.string(),
                             "XDG_RUNTIME_DIR=" + m_folder.string()});
    if (!m_waylandDisplay.empty()) argv.push_back("WAYLAND_DISPLAY=" + m_waylandDisplay);
    if (!m_swaySocket.empty()) argv.push_back("SWAYSOCK=" + (m_folder / m_swaySocket).string());
    for (const auto& [name, value] : env) argv.push_back(name + "=" + value);
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

std::unique_ptr<ChildProcess> SwaySession::start(const std::vector<std::string>& command, const std::string& log,
                                                 const std::map<std::string, std::string>& env) {
    return std::make_unique<ChildProcess>(asUser(command, env), std::map<std::string, std::string>{}, "",
                                          (m_folder / log).string());
}

int SwaySession::run(const std::vector<std::string>& command) {
    ChildProcess process(asUser(command, {}), {}, "", (m_folder / "commands.log").string());
    return process.wait(10'000).value_or(-1);
}

bool SwaySession::swaymsg(const std::vector<std::string>& words) {
    std::vector<std::string> command{"swaymsg"};
    command.insert(command.end(), words.begin(), words.end());
    return run(command) == 0;
}

std::string SwaySession::query(const std::vector<std::string>& words) {
    std::vector<std::string> command{"swaymsg"};
    command.insert(command.end(), words.begin(), words.end());
    const fs::path log = m_folder / "query.log";
    ChildProcess process(asUser(command, {}), {}, "", log.string());
    if (process.wait(10'000) != 0) return {};
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SwaySession::movePointer(Point at) {
    return swaymsg({"seat", "seat0", "cursor", "set", std::to_string(at.x), std::to_string(at.y)});
}

void SwaySession::pointerCommand(const char* line) {
    if (m_pointerFifo < 0) return;
    const std::string text = std::string(line) + "\n";
    if (write(m_pointerFifo, text.data(), text.size()) != ssize_t(text.size())) m_failure = "the virtual pointer is gone";
}

void SwaySession::click() { pointerCommand("click"); }

void SwaySession::wheel() { pointerCommand("wheel"); }

bool SwaySession::type(const std::string& text) { return run({"wtype", text}) == 0; }

Image SwaySession::capture(const std::string& output) {
    const fs::path file = m_folder / ("capture" + std::to_string(++m_captures) + ".png");
    Image image;
    if (run({"grim", "-o", output, file.string()}) != 0 || !readPng(file.string(), image)) return Image{};
    fs::remove(file);
    return image;
}

}  // namespace hl::e2e
