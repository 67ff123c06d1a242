// The saver in a host window under faults: termination signals at any
// moment from exec on, a busy machine, a host destroyed, a server killed,
// storms of resizes and SIGKILL. Each run ends in time, with the exit code
// a daemon expects, and leaves no shared-memory segment behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "tests/e2e_x11/host_window_fixture.h"

namespace hl::e2e {
namespace {

/// Kilobytes of memory the process holds (VmRSS), 0 when it is gone.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    long kb = 0;
    while (status >> field) {
        if (field == "VmRSS:") {
            status >> kb;
            break;
        }
    }
    return kb;
}

/// One spinning process per core while it lives: a machine fully busy.
class BusyCores {
public:
    BusyCores() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                for (volatile unsigned long n = 0;;) n = n + 1;
            }
            if (pid > 0) m_spinners.push_back(pid);
        }
    }
    ~BusyCores() {
        for (const pid_t pid : m_spinners) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<pid_t> m_spinners;
};

class FaultTest : public HostWindowFixture {
protected:
    /// Waits until the host shows the saver's ground at its top left (the
    /// program may take long to start on a busy machine).
    void waitForGround() {
        const bool shown = waitUntil([&] { return client().pixel({1, 1}) == kGround; }, 30s);
        ASSERT_TRUE(shown) << "the host window does not show the saver's ground";
    }

    /// Waits for the run to end; its exit code, or nothing when it still runs.
    std::optional<int> endWithin(std::chrono::milliseconds limit) { return m_run->wait(int(limit.count())); }
};

/// True when the process holds SIGTERM and SIGINT blocked.
bool holdsTerminationSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    unsigned long long blocked = 0;
    while (status >> field) {
        if (field == "SigBlk:") {
            status >> std::hex >> blocked;
            break;
        }
    }
    const unsigned long long both = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
    return (blocked & both) == both;
}

TEST_F(FaultTest, ATerminationSignalAtAnyMomentAfterExecEndsTheRunWithZero) {
    m_host = client().mapBlackWindow(Rect{0, 0, 1024, 768});
    for (const int signal : {SIGTERM, SIGINT}) {
        for (const int delayMs : {0, 20, 50, 100, 200, 1000}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " at " + std::to_string(delayMs) + " ms");
            m_run = startProgram({"--window-id", hexId(m_host)});
            // Counted from the program's first instruction: before it, the
            // loader and, in this build, the sanitizers' runtime start (some
            // 35 ms of CPU) run no code of the program's. It holds the
            // signals before the libraries' initialisers and its own.
            ASSERT_TRUE(waitUntil([this] { return holdsTerminationSignals(m_run->pid()); }, 10s));
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            kill(m_run->pid(), signal);
            const std::optional<int> code = endWithin(10s);
            ASSERT_TRUE(code.has_value()) << "still running";
            EXPECT_EQ(*code, 0);
        }
    }
}

/// A fault that ends a miniature's run on a fully busy machine.
enum class Ending { Sigterm, HostDestroyed, ServerKilled };

struct BusyCase {
    Size host;
    Ending ending;
};

std::string busyCaseName(const ::testing::TestParamInfo<BusyCase>& info) {
    const char* const endings[] = {"Sigterm", "HostDestroyed", "ServerKilled"};
    return std::to_string(info.param.host.width) + "x" + std::to_string(info.param.host.height) + "_" +
           endings[int(info.param.ending)];
}

class BusyMiniatureTest : public FaultTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyMiniatureTest, EndsWithinThreeSeconds) {
    const BusyCase& fault = GetParam();
    ASSERT_NO_FATAL_FAILURE(startIn(fault.host));
    ASSERT_NO_FATAL_FAILURE(waitForGround());
    BusyCores busy;
    // Long enough for a frame or two to be drawn while the cores are taken.
    std::this_thread::sleep_for(2s);
    switch (fault.ending) {
        case Ending::Sigterm: kill(m_run->pid(), SIGTERM); break;
        case Ending::HostDestroyed: client().destroyWindow(m_host); break;
        case Ending::ServerKilled: killServer(); break;
    }
    const std::optional<int> code = endWithin(3s);
    ASSERT_TRUE(code.has_value()) << "still running 3 s after the fault";
    // Without its server the run ends as Xlib ends it, with 1.
    EXPECT_EQ(*code, fault.ending == Ending::ServerKilled ? 1 : 0);
    EXPECT_TRUE(noSegmentLeft(m_run->pid())) << "a shared-memory segment outlived the run";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BusyMiniatureTest,
    ::testing::Values(BusyCase{{791, 573}, Ending::Sigterm}, BusyCase{{791, 573}, Ending::HostDestroyed},
                      BusyCase{{791, 573}, Ending::ServerKilled}, BusyCase{{200, 150}, Ending::Sigterm},
                      BusyCase{{200, 150}, Ending::HostDestroyed}, BusyCase{{200, 150}, Ending::ServerKilled}),
    busyCaseName);

/// A thousand sizes between the design size and the screen's, ending at `last`.
std::vector<Size> resizeStorm(Size last) {
    std::vector<Size> sizes;
    for (int i = 0; i < 999; ++i) sizes.push_back(Size{800 + (i * 37) % 480, 580 + (i * 53) % 440});
    sizes.push_back(last);
    return sizes;
}

TEST_F(FaultTest, AResizeStormEndsInTimeAndGivesBackItsMemory) {
    const Size size{1024, 768};
    // A window's pixels lie in ordinary memory: AddressSanitizer's quarantine
    // would hold on to each block a resize frees.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ASSERT_NO_FATAL_FAILURE(
        startIn(size, {{"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=0"}}));
    ASSERT_NO_FATAL_FAILURE(waitForGround());
    settle();
    const long before = residentKb(m_run->pid());

    client().resizeInBurst(m_host, resizeStorm(size));
    // The band at the foot of the final size shows the storm is over.
    const bool followed = waitUntil([&] { return showsTheBandAtTheFootOf1024x768(); }, 20s);
    EXPECT_TRUE(followed) << "the saver did not settle at the final size";
    settle();
    const long after = residentKb(m_run->pid());
    RecordProperty("resident_kb_before_storm", std::to_string(before));
    RecordProperty("resident_kb_after_storm", std::to_string(after));
    // What the final size needs, give or take the allocator's slack (under
    // AddressSanitizer its quarantine of freed blocks too); a storm that
    // kept its buffers would hold a hundred megabytes and more.
    EXPECT_LT(after, before + 16 * 1024) << "resident " << before << " kB before the storm, " << after << " kB after";

    kill(m_run->pid(), SIGTERM);
    const std::optional<int> code = endWithin(3s);
    ASSERT_TRUE(code.has_value()) << "still running 3 s after SIGTERM";
    EXPECT_EQ(*code, 0);
}

TEST_F(FaultTest, SigkillDuringAResizeStormLeavesNoSegment) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> moment(0, 400);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_NO_FATAL_FAILURE(startIn(Size{1024, 768}));
        ASSERT_NO_FATAL_FAILURE(waitForGround());
        std::thread storm([this] { client().resizeInBurst(m_host, resizeStorm(Size{1024, 768})); });
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        kill(m_run->pid(), SIGKILL);
        storm.join();
        const std::optional<int> code = endWithin(5s);
        ASSERT_TRUE(code.has_value());
        EXPECT_TRUE(noSegmentLeft(m_run->pid())) << "a shared-memory segment outlived the run";
        client().destroyWindow(m_host);
    }
}

TEST_F(FaultTest, AServerKilledDuringStartUpLeavesNoSegment) {
    std::mt19937 random(1216);
    std::uniform_int_distribution<int> moment(0, 600);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        XvfbServer server(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(server.running());
        ChildProcess run({HORALUNE_PATH, "/s"}, {{"DISPLAY", server.name()}}, "", "");
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        server.kill();
        const std::optional<int> code = run.wait(5000);
        ASSERT_TRUE(code.has_value()) << "still running 5 s after its server was killed";
        EXPECT_GE(*code, 0) << "died by a signal";
        EXPECT_TRUE(sharedSegmentsOf(run.pid()).empty()) << "a shared-memory segment outlived the run";
    }
}

}  // namespace
}  // namespace hl::e2e
