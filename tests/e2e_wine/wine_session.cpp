#include "tests/e2e_wine/wine_session.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace {

// Set by the build: Wine's loader and the kind of prefix it runs (win32 or
// win64, after the Windows build the tests run), the prefix, the registry
// file it gets and the log file.
constexpr const char* kLoader = HL_WINE_LOADER;
constexpr const char* kArch = HL_WINE_ARCH;
constexpr const char* kPrefix = HL_WINE_PREFIX;
constexpr const char* kRegistryFile = HL_WINE_REGISTRY_FILE;
constexpr const char* kLog = HL_WINE_LOG;
// The resolution of a fresh prefix, and the file beside the prefix that
// tells it holds another one.
constexpr int kDefaultPixelsPerInch = 96;
constexpr const char* kResolutionMark = ".resolution-changed";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Holds an exclusive lock on a file while it lives.
class FileLock {
public:
    explicit FileLock(const std::string& path) : m_fd(open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
        if (m_fd >= 0) flock(m_fd, LOCK_EX);
    }
    ~FileLock() {
        if (m_fd >= 0) close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd;
};

}  // namespace

std::string WineSession::windowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string WineSession::missingTools() {
    if (access(kLoader, X_OK) != 0) return std::string(kLoader) + " is not installed";
    if (!programInPath("wineserver")) return "wineserver is not installed";
    if (!programInPath("Xvfb")) return "Xvfb is not installed";
    return "";
}

WineSession::WineSession(int screenWidth, int screenHeight, int pixelsPerInch)
    : m_xvfb(std::make_unique<e2e::XvfbServer>(screenWidth, screenHeight)), m_pixelsPerInch(pixelsPerInch) {
    if (!m_xvfb->running()) {
        m_error = "Xvfb did not start";
        return;
    }
    m_display = m_xvfb->name();
    m_error = preparePrefix();
}

WineSession::WineSession(const std::string& display, int pixelsPerInch)
    : m_display(display), m_pixelsPerInch(pixelsPerInch) {
    m_error = preparePrefix();
}

WineSession::~WineSession() {
    if (m_display.empty()) return;
    if (m_pixelsPerInch != kDefaultPixelsPerInch && setPixelsPerInch(kDefaultPixelsPerInch))
        std::filesystem::remove(std::string(kPrefix) + kResolutionMark);
    runTool({"wineserver", "-k"}, 20000);
}

std::map<std::string, std::string> WineSession::environment() const {
    return {
        {"WINEPREFIX", kPrefix},
        {"WINEARCH", kArch},
        // The loader of every Windows process the session starts, the
        // programs' own children included.
        {"WINELOADER", kLoader},
        {"WINEDEBUG", "-all"},
        // No desktop menu entries, and no offer to install .NET or a browser engine.
        {"WINEDLLOVERRIDES", "winemenubuilder.exe=d;mscoree=d;mshtml=d"},
        {"DISPLAY", m_display},
        {"WAYLAND_DISPLAY", ""},
    };
}

bool WineSession::runTool(const std::vector<std::string>& argv, int timeoutMs) {
    ChildProcess tool(argv, environment(), "", kLog);
    std::optional<int> exit = tool.wait(timeoutMs);
    return exit && *exit == 0;
}

std::string WineSession::preparePrefix() {
    std::string prefix = kPrefix;
    FileLock lock(prefix + ".lock");
    std::string stamp = prefix + "/horalune-registry.reg";
    std::string registry = readFile(kRegistryFile);
    if (access(prefix.c_str(), F_OK) == 0 && readFile(stamp) == registry) return prepareResolution();
    if (!runTool({kLoader, "wineboot", "--init"}, 180000)) return "wineboot failed (see " + std::string(kLog) + ")";
    if (!runTool({kLoader, "regedit", "/S", windowsPath(kRegistryFile)}, 60000)) {
        return "regedit failed (see " + std::string(kLog) + ")";
    }
    // Wine's server writes the registry to the prefix when its last process ends.
    runTool({"wineserver", "-w"}, 60000);
    std::ofstream(stamp, std::ios::binary) << registry;
    return prepareResolution();
}

std::string WineSession::prepareResolution() {
    const std::string mark = std::string(kPrefix) + kResolutionMark;
    if (m_pixelsPerInch != kDefaultPixelsPerInch) {
        std::ofstream(mark, std::ios::binary) << m_pixelsPerInch;
    } else if (access(mark.c_str(), F_OK) != 0) {
        return "";
    }
    if (!setPixelsPerInch(m_pixelsPerInch)) return "setting the resolution failed (see " + std::string(kLog) + ")";
    if (m_pixelsPerInch == kDefaultPixelsPerInch) std::filesystem::remove(mark);
    return "";
}

bool WineSession::setPixelsPerInch(int pixelsPerInch) {
    return runTool({kLoader, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                    "/d", std::to_string(pixelsPerInch), "/f"},
                   60000);
}

std::unique_ptr<ChildProcess> WineSession::start(const std::string& program, const std::vector<std::string>& args,
                                                 const std::string& cwd,
                                                 const std::map<std::string, std::string>& env) {
    std::vector<std::string> argv{kLoader, program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::map<std::string, std::string> all = environment();
    for (const auto& [name, value] : env) all[name] = value;
    return std::make_unique<ChildProcess>(argv, all, cwd, kLog);
}

std::optional<int> WineSession::run(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& cwd, int timeoutMs,
                                    const std::map<std::string, std::string>& env) {
    return start(program, args, cwd, env)->wait(timeoutMs);
}

}  // namespace hl
