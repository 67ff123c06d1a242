#pragma once
// A private X server for one end-to-end test.
#include <string>
#include <vector>

#include <sys/types.h>

namespace hl::e2e {

/// Xvfb on a display number it picks itself (-displayfd), at 96 pixels per
/// inch, without a window manager. Stopped when the object goes away.
class XvfbServer {
public:
    /// `extraArguments` are passed on, such as "-extension MIT-SHM".
    XvfbServer(int width, int height, int depth = 24, const std::vector<std::string>& extraArguments = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// False when Xvfb could not be started (not installed, or it failed).
    bool running() const { return !m_name.empty(); }
    /// The display name, such as ":3".
    const std::string& name() const { return m_name; }
    /// Kills the server with SIGKILL, as a crash would end it, and waits for it.
    void kill();

private:
    pid_t m_pid = -1;
    std::string m_name;
};

}  // namespace hl::e2e
