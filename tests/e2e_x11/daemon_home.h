#pragma once
// A home for the screensaver daemons' user, shared by the daemon tests.
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hl::e2e {

/// The user the daemons run as when the tests run as root (scripts/setup
/// makes it): the daemons refuse root.
inline constexpr char kDaemonUser[] = "horalune-test";

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A home for the daemons' user holding a copy of the program (the build
/// tree may be closed to that user) laid out as installed: bin/horalune and
/// libexec/xsecurelock/saver_horalune, the module naming the program by its
/// path as installation does.
class DaemonHome {
public:
    DaemonHome() {
        char pattern[] = "/tmp/horalune-daemon-XXXXXX";
        m_path = mkdtemp(pattern);
        std::filesystem::create_directories(m_path / "bin");
        std::filesystem::create_directories(m_path / "libexec/xsecurelock");
        std::filesystem::copy_file(HORALUNE_PATH, program());
        std::string module = fileText(SAVER_MODULE_TEMPLATE);
        const std::string placeholder = "@HL_INSTALLED_PROGRAM@";
        module.replace(module.find(placeholder), placeholder.size(), program().string());
        std::ofstream(saverModule()) << module;
        using std::filesystem::perms;
        std::filesystem::permissions(saverModule(), perms::owner_all | perms::group_read | perms::group_exec |
                                                        perms::others_read | perms::others_exec);
    }
    ~DaemonHome() { std::filesystem::remove_all(m_path); }

    /// Hands every file to the user; false when there is no such user.
    bool giveTo(const passwd& user) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path)) {
            if (chown(entry.path().c_str(), user.pw_uid, user.pw_gid) != 0) return false;
        }
        return chown(m_path.c_str(), user.pw_uid, user.pw_gid) == 0;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(m_path / name) << text; }
    std::string read(const std::string& name) const { return fileText(m_path / name); }

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path program() const { return m_path / "bin/horalune"; }
    std::filesystem::path saverModule() const { return m_path / "libexec/xsecurelock/saver_horalune"; }

private:
    std::filesystem::path m_path;
};

}  // namespace hl::e2e
