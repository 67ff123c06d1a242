/*
 * Makes the temporary folder, fills it, and as root hands it to the unprivileged user; command
 * lines built afterwards switch to that user and point HOME and the runtime folder there. An empty
 * user name means that no switch is needed.
 */
#include "tests/e2e_wayland/user_folder.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl::e2e {

namespace fs = std::filesystem;

namespace {

constexpr char kUnprivilegedUser[] = "horalune-test";

}  // namespace

UserFolder::UserFolder(const std::vector<fs::path>& files) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/horalune-session-XXXXXX";
    m_path = mkdtemp(pattern);
    fs::copy_file(HORALUNE_PATH, m_path / "horalune");
    for (const fs::path& file : files) fs::copy_file(file, m_path / file.filename());
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kUnprivilegedUser);
        if (user == nullptr) {
            m_failure = std::string("no user ") + kUnprivilegedUser + " to run the compositor as: run scripts/setup";
            return;
        }
        m_user = kUnprivilegedUser;
        // The iterator lists what is in the folder but not the folder itself, which gets its own
        // chown below.
        for (const auto& entry : fs::recursive_directory_iterator(m_path))
            if (chown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0) m_failure = "cannot hand the folder over";
        if (chown(m_path.c_str(), user->pw_uid, user->pw_gid) != 0) m_failure = "cannot hand the folder over";
    }
    chmod(m_path.c_str(), 0700);
}

UserFolder::~UserFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(m_path, ignored);
}

std::string UserFolder::program() const { return (m_path / "horalune").string(); }

std::vector<std::string> UserFolder::asUser(const std::vector<std::string>& command,
                                            const std::map<std::string, std::string>& env) const {
    std::vector<std::string> argv;
    // The name serves as the group too, so a group called like the user must exist. setpriv comes
    // first because env then starts the command already as that user.
    if (!m_user.empty()) argv = {"setpriv", "--reuid=" + m_user, "--regid=" + m_user, "--init-groups"};
    argv.insert(argv.end(), {"env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + m_path.string(),
                             "XDG_RUNTIME_DIR=" + m_path.string()});
    for (const auto& [name, value] : env) argv.push_back(name + "=" + value);
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

std::string UserFolder::findEntry(const std::string& prefix, const std::string& notSuffix) const {
    for (const auto& entry : fs::directory_iterator(m_path)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name.
        if (name.rfind(prefix, 0) != 0) continue;
        // The size check keeps the subtraction from wrapping on short names. "wayland-1.lock" has
        // 14 characters, so its last 5 are compared from position 9 and it is skipped, while
        // "wayland-1" is returned.
        if (!notSuffix.empty() && name.size() >= notSuffix.size() &&
            name.compare(name.size() - notSuffix.size(), notSuffix.size(), notSuffix) == 0) {
            continue;
        }
        return name;
    }
    return {};
}

}  // namespace hl::e2e
