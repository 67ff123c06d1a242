#pragma once
// A real Xorg server without a GPU, whose screen holds several monitors.
#include <string>
#include <vector>

#include <sys/types.h>

namespace hl::e2e {

/// Xorg on the dummy video driver with one 4224 x 1080 screen
/// (xorg-dummy-monitors.conf), on a display number it picks itself
/// (-displayfd). Run as the unprivileged test user when the tests run as
/// root, since Xorg run as root takes a virtual terminal. Its monitors are
/// made with xrandr. Stopped when the object goes away.
class XorgDummyServer {
public:
    XorgDummyServer();
    ~XorgDummyServer();
    XorgDummyServer(const XorgDummyServer&) = delete;
    XorgDummyServer& operator=(const XorgDummyServer&) = delete;

    /// Empty when the server runs, else why it does not.
    const std::string& error() const { return m_error; }
    /// The display name, such as ":3".
    const std::string& name() const { return m_name; }

    /// Runs xrandr on the server with these arguments; true when it succeeded.
    bool xrandr(const std::vector<std::string>& arguments);
    /// Three monitors side by side: 1920 x 1080 at 0,0 (the primary),
    /// 1280 x 1024 at 1920,0 and 1024 x 768 at 3200,0; true when made.
    bool makeThreeMonitors();

private:
    pid_t m_pid = -1;
    std::string m_directory;  // the configuration and the log, the user's
    std::string m_name;
    std::string m_error;
};

}  // namespace hl::e2e
