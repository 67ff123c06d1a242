#pragma once
// The folder a compositor started by a test lives in, and the user it runs as.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hl::e2e {

/// A fresh folder in /tmp holding a copy of horalune (the build tree may
/// be closed to the user) and the given files, handed to the user
/// scripts/setup makes when the test runs as root (else the current user).
/// It is the runtime folder and the home of everything started through
/// asUser(), which gets a clean environment: no X display, nothing of the
/// test's own. Removed with everything in it when it goes.
class UserFolder {
public:
    UserFolder(const std::vector<std::filesystem::path>& files);
    ~UserFolder();
    UserFolder(const UserFolder&) = delete;
    UserFolder& operator=(const UserFolder&) = delete;

    /// Empty when the folder is ready; else why not.
    const std::string& failure() const { return m_failure; }
    const std::filesystem::path& path() const { return m_path; }
    /// The copy of horalune in the folder.
    std::string program() const;
    /// The command line that runs `command` as the folder's user, with the
    /// clean environment plus `env`.
    std::vector<std::string> asUser(const std::vector<std::string>& command,
                                     const std::map<std::string, std::string>& env) const;
    /// The first entry of the folder whose name starts with `prefix` and
    /// does not end with `notSuffix`; empty for none.
    std::string findEntry(const std::string& prefix, const std::string& notSuffix) const;

private:
    std::filesystem::path m_path;
    std::string m_user;  // empty: the current one
    std::string m_failure;
};

}  // namespace hl::e2e
