#pragma once
// The saver running in this process on the X11 backend of a private X server.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "tests/support/xvfb_server.h"

namespace hl {

class TApplication;
class Tmain;
class X11Platform;

/// Starts Xvfb at the given screen size (24 bits deep) and, when it runs,
/// the saver on it through the X11 backend, as the horalune program does,
/// but with the message loop served here a stretch at a time, so that the
/// backend's count of pushed image bytes can be read between stretches.
class X11SaverRun {
public:
    /// `serverArguments` go to Xvfb, such as "-extension MIT-SHM".
    explicit X11SaverRun(Size screen, const std::vector<std::string>& serverArguments = {});
    ~X11SaverRun();
    X11SaverRun(const X11SaverRun&) = delete;
    X11SaverRun& operator=(const X11SaverRun&) = delete;

    /// False when Xvfb could not be started; nothing else works then.
    bool started() const { return m_platform != nullptr; }

    /// Serves the message loop for the given time (the first stretch shows
    /// the saver). Returns false when the saver ended meanwhile.
    bool runFor(std::chrono::milliseconds time);

    /// The image bytes the backend has put on the server since it started.
    std::uint64_t bytesPushed() const;
    /// The bytes of one picture of the whole saver window, in the same format.
    std::uint64_t windowBytes() const;
    /// The saver window; null once it has ended.
    Tmain* saver() const;
    /// The server's name, such as ":3".
    const std::string& displayName() const { return m_server.name(); }
    /// Waits until the server has handled every request the backend sent.
    void syncWithServer();

private:
    e2e::XvfbServer m_server;
    std::unique_ptr<X11Platform> m_platform;
    std::unique_ptr<TApplication> m_application;
    bool m_running = false;
};

}  // namespace hl
