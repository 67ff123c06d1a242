#pragma once
// A private headless sway for one end-to-end test, run as an unprivileged user.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "gfx/image.h"
#include "tests/e2e_wayland/user_folder.h"
#include "tests/support/child_process.h"

namespace hl::e2e {

/// One output sway is to make at start: its name is HEADLESS-n in order.
struct SwayOutput {
    Size size;
    Point position;
};

/// Headless sway (pixman renderer, no input devices) in a folder of its own
/// (UserFolder), with no X display in its environment; or a sway nested in
/// another session's, whose outputs (WL-1, WL-2...) are windows there, so
/// that closing one unplugs that output.
/// A pointer device of our own (virtual_pointer) gives the seat a pointer,
/// and a wtype that waits an hour a keyboard, so that a program started
/// later has both from its start, as on a desktop; wtype's keys go
/// through the same seat.
/// Everything the session starts is ended by pid when it goes.
class SwaySession {
public:
    SwaySession(const std::vector<SwayOutput>& outputs);
    /// A sway with `outputs` outputs nested in the parent's, as the same user.
    SwaySession(SwaySession& parent, int outputs);
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    /// Empty when sway runs and answers; else why not.
    const std::string& failure() const { return m_failure; }
    /// The copy of horalune in the session's folder.
    std::string program() const { return m_folder.program(); }
    const std::filesystem::path& folder() const { return m_folder.path(); }

    /// Starts a program as the session's user, in the session's environment
    /// (plus `env`), its output logged to `log` in the folder.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& command, const std::string& log,
                                        const std::map<std::string, std::string>& env = {});
    /// Runs a program to its end (ten seconds at most); its exit code, -1 when it did not end.
    int run(const std::vector<std::string>& command);
    /// What swaymsg prints for the given words (JSON with -t), empty when it fails.
    std::string query(const std::vector<std::string>& words);
    /// swaymsg with the given words; true when it succeeds.
    bool swaymsg(const std::vector<std::string>& words);
    /// Puts the pointer at a point of the layout.
    bool movePointer(Point at);
    /// Moves the pointer by so many pixels from where it is.
    bool nudgePointer(int dx, int dy);
    /// Clicks the left button of the session's pointer where it is.
    void click();
    /// Turns the wheel of the session's pointer one notch.
    void wheel();
    /// Types the text's keys with wtype.
    bool type(const std::string& text);
    /// What the output shows (grim), empty when it cannot be captured.
    /// Where outputs overlap, this is the layout's picture there, each
    /// overlapping output composed over the others.
    Image capture(const std::string& output);
    /// What the output itself shows, whatever overlaps it (output_capture).
    Image captureAlone(const std::string& output);
    /// A nested session: closes the parent's window that shows the output,
    /// which unplugs it; true when the parent closed it.
    bool unplug(const std::string& output);

private:
    /// Starts sway with the config file and the environment, waits for
    /// it to answer, then gives its seat a pointer and a keyboard.
    void startSway(const std::map<std::string, std::string>& env);
    void pointerCommand(const char* line);
    /// Runs the command with a new file's name after it and reads the PNG it wrote there.
    Image captureWith(std::vector<std::string> command);
    std::vector<std::string> asUser(const std::vector<std::string>& command,
                                     std::map<std::string, std::string> env) const;

    UserFolder m_folder;
    SwaySession* m_parent = nullptr;  // the session a nested one runs in
    std::string m_failure;
    std::string m_waylandDisplay;
    std::string m_swaySocket;
    std::unique_ptr<ChildProcess> m_sway;
    std::unique_ptr<ChildProcess> m_pointer;
    std::unique_ptr<ChildProcess> m_keyboard;
    int m_pointerFifo = -1;
    int m_captures = 0;
};

}  // namespace hl::e2e
