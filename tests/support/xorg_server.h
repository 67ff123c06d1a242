#pragma once
// A real Xorg server with several monitors for the end-to-end tests.
#include <string>
#include <vector>

#include <sys/types.h>

#include "core/geometry.h"

namespace hl::e2e {

/// The three monitors XorgServer::useThreeMonitors switches on, the primary
/// first: 1920 x 1080 at 0,0, 1280 x 1024 at 1920,0, 1024 x 768 at 3200,0.
inline constexpr Rect kXorgMonitors[3] = {Rect{0, 0, 1920, 1080}, Rect{1920, 0, 3200, 1024},
                                          Rect{3200, 0, 4224, 768}};
/// Their RandR output names, in the same order.
inline constexpr const char* kXorgOutputs[3] = {"DUMMY0", "DUMMY1", "DUMMY2"};

/// Xorg with the dummy video driver (no GPU) and a 4224 x 1080 screen
/// (tests/support/xorg_dummy_monitors.conf), on a display it picks itself
/// (-displayfd), at 96 pixels per inch, without a window manager. As root
/// it runs as the unprivileged user scripts/setup makes, since a root Xorg
/// takes a virtual terminal. Stopped when the object goes away.
class XorgServer {
public:
    XorgServer();
    ~XorgServer();
    XorgServer(const XorgServer&) = delete;
    XorgServer& operator=(const XorgServer&) = delete;

    /// False when Xorg could not be started; failure() tells why.
    bool running() const { return !m_name.empty(); }
    const std::string& failure() const { return m_failure; }
    /// The display name, such as ":3".
    const std::string& name() const { return m_name; }

    /// Runs xrandr with the arguments on the server; true when it exits 0.
    bool xrandr(const std::vector<std::string>& arguments) const;
    /// Switches on the three monitors of kXorgMonitors, the first primary.
    bool useThreeMonitors() const;

private:
    std::string logTail() const;

    pid_t m_pid = -1;
    std::string m_directory;
    std::string m_name;
    std::string m_failure;
};

}  // namespace hl::e2e
