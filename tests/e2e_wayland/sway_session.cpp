/*
 * Runs a sway compositor in a private folder and drives it from outside through swaymsg, wtype,
 * grim and two helper programs. Both constructors write a config file and hand over to
 * startSway(), which learns the socket names that asUser() then puts into the environment of later
 * commands. Commands go through run(), query() or start(), while clicks and wheel turns travel as
 * lines down a FIFO to the virtual pointer. A failure at start is kept in m_failure instead of
 * thrown, so check failure() before using the session.
 */
#include "tests/e2e_wayland/sway_session.h"

#include <fcntl.h>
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

SwaySession::SwaySession(const std::vector<SwayOutput>& outputs) : m_folder({VIRTUAL_POINTER_PATH, OUTPUT_CAPTURE_PATH}) {
    m_failure = m_folder.failure();
    if (!m_failure.empty()) return;
    {
        // The inner block closes the stream, so the whole config is on disk before sway reads it.
        std::ofstream config(folder() / "config");
        config << "xwayland disable\n";
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            const SwayOutput& o = outputs[i];
            // Sway counts headless outputs from 1: the second entry, 800 x 600 at (1920, 0),
            // becomes "output HEADLESS-2 resolution 800x600 position 1920 0".
            config << "output HEADLESS-" << i + 1 << " resolution " << o.size.width << "x" << o.size.height
                   << " position " << o.position.x << " " << o.position.y << "\n";
        }
    }
    startSway({{"WLR_BACKENDS", "headless"},
               {"WLR_RENDERER", "pixman"},
               {"WLR_LIBINPUT_NO_DEVICES", "1"},
               {"WLR_HEADLESS_OUTPUTS", std::to_string(outputs.size())}});
}

SwaySession::SwaySession(SwaySession& parent, int outputs) : m_folder({VIRTUAL_POINTER_PATH, OUTPUT_CAPTURE_PATH}), m_parent(&parent) {
    m_failure = m_folder.failure();
    if (!m_failure.empty()) return;
    std::ofstream(folder() / "config") << "xwayland disable\n";
    // The parent's display is given as a full path because its socket lies in the parent's folder,
    // and a bare name would be looked up in this session's own runtime folder.
    startSway({{"WLR_BACKENDS", "wayland"},
               {"WLR_RENDERER", "pixman"},
               {"WLR_LIBINPUT_NO_DEVICES", "1"},
               {"WAYLAND_DISPLAY", (parent.folder() / parent.m_waylandDisplay).string()}});
    // Each output more is one more window of the parent's.
    for (int i = 1; i < outputs && m_failure.empty(); ++i) {
        // Sway opens the first output by itself, so three outputs take two requests.
        if (!swaymsg({"create_output"})) m_failure = "the nested sway made no output";
    }
    // The quotes belong to the search: without them WL-1 would also be found in WL-10.
    const std::string last = "\"WL-" + std::to_string(outputs) + "\"";
    if (m_failure.empty() &&
        !waitUntil([&] { return query({"-t", "get_outputs"}).find(last) != std::string::npos; }, 10s)) {
        m_failure = "the nested sway does not list " + last;
    }
}

void SwaySession::startSway(const std::map<std::string, std::string>& env) {
    // The folder is the user's alone: the pointer's pipe may be open to all.
    mkfifo((folder() / "pointer").c_str(), 0600);
    // The umask cuts the mode given to mkfifo but not this one, and the reader may run as another
    // user than the test.
    chmod((folder() / "pointer").c_str(), 0666);

    m_sway = std::make_unique<ChildProcess>(m_folder.asUser({"sway", "-c", (folder() / "config").string()}, env),
                                            std::map<std::string, std::string>{}, "",
                                            (folder() / "sway.log").string());
    const bool started = waitUntil(
        [this] {
            // The lock file beside the Wayland socket shares its prefix, hence the excluded
            // suffix.
            m_waylandDisplay = m_folder.findEntry("wayland-", ".lock");
            m_swaySocket = m_folder.findEntry("sway-ipc.", "");
            return !m_waylandDisplay.empty() && !m_swaySocket.empty() && m_sway->running();
        },
        15s);
    // A socket can exist before sway serves it, so an answered request is the real proof of a
    // start.
    if (!started || !swaymsg({"-t", "get_outputs"})) {
        m_failure = "sway did not start (see " + (folder() / "sway.log").string() + ")";
        return;
    }
    m_pointer = start({(folder() / "virtual_pointer").string(), (folder() / "pointer").string()}, "pointer.log");
    const bool opened = waitUntil(
        [this] {
            // A non-blocking open for writing fails until a reader has the FIFO open, which
            // virtual_pointer does only after creating its device; success therefore means the
            // pointer exists. O_CLOEXEC keeps the write end out of child processes, where it would
            // hold back the end of file the destructor relies on.
            m_pointerFifo = open((folder() / "pointer").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return m_pointerFifo >= 0 || !m_pointer->running();
        },
        10s);
    // The wait also ends when the helper exits, so the descriptor needs its own check.
    if (!opened || m_pointerFifo < 0) m_failure = "the virtual pointer did not start (see pointer.log)";
    m_keyboard = start({"wtype", "-s", "3600000"}, "keyboard.log");
    const bool keyboard = waitUntil(
        [this] { return query({"-t", "get_inputs"}).find("\"keyboard\"") != std::string::npos; }, 10s);
    if (!keyboard) m_failure = "the seat got no keyboard from wtype (see keyboard.log)";
}

// Closing the FIFO ends the helper's read loop, and it gets two seconds to remove its device. Sway
// goes last because the others are its clients.
SwaySession::~SwaySession() {
    if (m_pointerFifo >= 0) close(m_pointerFifo);
    if (m_pointer) m_pointer->wait(2000);
    m_pointer.reset();
    m_keyboard.reset();
    m_sway.reset();
}

std::vector<std::string> SwaySession::asUser(const std::vector<std::string>& command,
                                             std::map<std::string, std::string> env) const {
    // The session's own names replace any the caller passed in `env`.
    if (!m_waylandDisplay.empty()) env["WAYLAND_DISPLAY"] = m_waylandDisplay;
    if (!m_swaySocket.empty()) env["SWAYSOCK"] = (folder() / m_swaySocket).string();
    return m_folder.asUser(command, env);
}

std::unique_ptr<ChildProcess> SwaySession::start(const std::vector<std::string>& command, const std::string& log,
                                                 const std::map<std::string, std::string>& env) {
    return std::make_unique<ChildProcess>(asUser(command, env), std::map<std::string, std::string>{}, "",
                                          (folder() / log).string());
}

int SwaySession::run(const std::vector<std::string>& command) {
    ChildProcess process(asUser(command, {}), {}, "", (folder() / "commands.log").string());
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
    const fs::path log = folder() / "query.log";
    ChildProcess process(asUser(command, {}), {}, "", log.string());
    // A timeout gives an empty optional, which also differs from 0.
    if (process.wait(10'000) != 0) return {};
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SwaySession::movePointer(Point at) {
    return swaymsg({"seat", "seat0", "cursor", "set", std::to_string(at.x), std::to_string(at.y)});
}

bool SwaySession::nudgePointer(int dx, int dy) {
    return swaymsg({"seat", "seat0", "cursor", "move", std::to_string(dx), std::to_string(dy)});
}

// Returns once the line is in the pipe, not once the compositor has acted on it, so callers must
// wait for the effect.
void SwaySession::pointerCommand(const char* line) {
    if (m_pointerFifo < 0) return;
    const std::string text = std::string(line) + "\n";
    if (write(m_pointerFifo, text.data(), text.size()) != ssize_t(text.size())) m_failure = "the virtual pointer is gone";
}

void SwaySession::click() { pointerCommand("click"); }

void SwaySession::wheel() { pointerCommand("wheel"); }

bool SwaySession::type(const std::string& text) { return run({"wtype", text}) == 0; }

bool SwaySession::unplug(const std::string& output) {
    if (m_parent == nullptr) return false;
    // The parent's tree names each output's window "wlroots - WL-n".
    const std::string tree = m_parent->query({"-t", "get_tree"});
    const std::size_t name = tree.find("\"name\": \"wlroots - " + output + "\"");
    // A node's id is printed before its name, so the nearest id backwards is that window's. A
    // missing name passes through as npos.
    const std::size_t id = name == std::string::npos ? name : tree.rfind("\"id\": ", name);
    if (id == std::string::npos) return false;
    // The key with its colon and space is 6 characters: with id at 100 and "12," after it, the
    // digits run from 106 to 108, giving "12".
    const std::string number = tree.substr(id + 6, tree.find_first_not_of("0123456789", id + 6) - id - 6);
    return m_parent->swaymsg({"[con_id=" + number + "]", "kill"});
}

Image SwaySession::capture(const std::string& output) { return captureWith({"grim", "-o", output}); }

Image SwaySession::captureAlone(const std::string& output) {
    return captureWith({(folder() / "output_capture").string(), output});
}

Image SwaySession::captureWith(std::vector<std::string> command) {
    // A new number per capture keeps a file left by a failed one from being read as the next
    // picture.
    const fs::path file = folder() / ("capture" + std::to_string(++m_captures) + ".png");
    command.push_back(file.string());
    Image image;
    if (run(command) != 0 || !readPng(file.string(), image)) return Image{};
    fs::remove(file);
    return image;
}

}  // namespace hl::e2e
