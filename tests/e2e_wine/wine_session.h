#pragma once
// Wine on a virtual X display, with the one Wine prefix of the test run.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/xvfb_server.h"
#include "tests/support/child_process.h"

namespace hl {

/// Starts Xvfb, or takes a display someone else runs, and makes sure the
/// shared Wine prefix exists with the font replacements (the first test
/// program to need it creates it, the others wait for it and reuse it);
/// then runs Windows programs under Wine there. A session at another
/// resolution than 96 pixels per inch sets it in the prefix and sets 96
/// back when it ends (or, were it cut short, when the next session starts).
class WineSession {
public:
    /// Why Wine tests cannot run on this machine (wine or Xvfb missing);
    /// empty when they can.
    static std::string missingTools();
    /// The Windows name of a Unix path, through Wine's drive Z: (the root).
    static std::string windowsPath(const std::string& unixPath);

    WineSession(int screenWidth, int screenHeight, int pixelsPerInch = 96);
    /// On the running X display `display`.
    explicit WineSession(const std::string& display, int pixelsPerInch = 96);
    /// Stops Wine's server and with it every Windows process of the prefix.
    ~WineSession();
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    /// Empty when the session is ready, else what went wrong.
    const std::string& error() const { return m_error; }
    const std::string& display() const { return m_display; }

    /// Starts a Windows program under Wine, in the directory cwd (empty: the
    /// current one), with the environment extended by env.
    std::unique_ptr<ChildProcess> start(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& cwd = "",
                                        const std::map<std::string, std::string>& env = {});
    /// Runs it to its end; the exit code, or nullopt when it outlived the time limit.
    std::optional<int> run(const std::string& program, const std::vector<std::string>& args,
                           const std::string& cwd, int timeoutMs,
                           const std::map<std::string, std::string>& env = {});

private:
    std::map<std::string, std::string> environment() const;
    std::string preparePrefix();
    /// Sets the session's resolution in the prefix where it differs from
    /// the one there.
    std::string prepareResolution();
    /// Sets the resolution Wine's programs get.
    bool setPixelsPerInch(int pixelsPerInch);
    bool runTool(const std::vector<std::string>& argv, int timeoutMs);

    std::unique_ptr<e2e::XvfbServer> m_xvfb;
    std::string m_display;
    int m_pixelsPerInch;
    std::string m_error;
};

}  // namespace hl
