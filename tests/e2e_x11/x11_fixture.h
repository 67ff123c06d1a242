#pragma once
// The fixture of every end-to-end test on X11: a private server, a watcher
// and the program under test.
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "tests/support/xvfb_server.h"
#include "tests/support/child_process.h"
#include "tests/support/wait_until.h"
#include "tests/support/x_test_client.h"

namespace hl::e2e {

using namespace std::chrono_literals;

/// The sizes in bytes of the shared-memory segments a process made that
/// still exist.
inline std::vector<long> sharedSegmentsOf(pid_t pid) {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    std::vector<long> sizes;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key, shmid, perms, size, cpid;
        if (fields >> key >> shmid >> perms >> size >> cpid && cpid == pid) sizes.push_back(size);
    }
    return sizes;
}

/// The sizes in bytes of the blocks of memory a process maps that it
/// shares with the X server: passed as descriptors, or System V segments.
inline std::vector<long> sharedBlocksOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    std::vector<long> sizes;
    while (std::getline(maps, line)) {
        if (line.find("/memfd:horalune-pixels") == std::string::npos && line.find("/SYSV") == std::string::npos)
            continue;
        const unsigned long start = std::stoul(line, nullptr, 16);
        const unsigned long end = std::stoul(line.substr(line.find('-') + 1), nullptr, 16);
        sizes.push_back(long(end - start));
    }
    return sizes;
}

/// True once the server has let go of every segment the process made: it
/// does so when the process's connection closes, which it may notice a
/// moment after the process has ended.
inline bool noSegmentLeft(pid_t pid) {
    return waitUntil([pid] { return sharedSegmentsOf(pid).empty(); }, 3s);
}

/// Starts Xvfb at 1280 x 1024 and connects the test client before each
/// test; the test fails when no Xvfb can be started.
class X11Fixture : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;
    /// Long enough for the program to have handled input it was sent.
    static constexpr auto kSettle = 300ms;

    void SetUp() override { startServer(24, {}); }

    /// Starts the server of the test (SetUp does, at 24 bits per pixel).
    void startServer(int depth, const std::vector<std::string>& extraArguments) {
        m_server = std::make_unique<XvfbServer>(kScreenWidth, kScreenHeight, depth, extraArguments);
        if (!m_server->running()) FAIL() << "Xvfb could not be started; the X11 end-to-end tests need it";
        m_client = std::make_unique<XTestClient>(m_server->name());
        ASSERT_TRUE(m_client->connected()) << "cannot open display " << m_server->name();
    }

    const std::string& display() const { return m_server->name(); }
    /// Starts the built horalune program on the test's display, as a user
    /// would, with the environment extended by `env`; its output joins the test's.
    std::unique_ptr<ChildProcess> startProgram(const std::vector<std::string>& arguments,
                                               std::map<std::string, std::string> env = {}) const {
        std::vector<std::string> argv{HORALUNE_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        env["DISPLAY"] = display();
        return std::make_unique<ChildProcess>(argv, env, "", "");
    }
    XTestClient& client() { return *m_client; }
    /// Kills the server as a crash would; the test's own connection goes
    /// first (Xlib would end the test on its loss), so client() is gone.
    /// The windows it made stay until the server dies: a program in one of
    /// them must see its server go, not its host window first.
    void killServer() {
        m_client->keepWindowsAfterClose();
        m_client.reset();
        m_server->kill();
    }

    static void settle() { std::this_thread::sleep_for(kSettle); }

private:
    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<XTestClient> m_client;
};

}  // namespace hl::e2e
