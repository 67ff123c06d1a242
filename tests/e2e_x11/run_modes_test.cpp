// The host's other requests and the Linux switches on a real X server: the
// program ends at once and never maps a window.
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "tests/e2e_x11/x11_fixture.h"

namespace hl::e2e {
namespace {

// Runs the built program with command lines that must end by themselves, and checks exit codes,
// printed text and the absence of windows. The host requests go through the fixture's startProgram
// and are judged by exit code and mapped windows. The switch and display tests go through
// runWithOutput, which sends the output to a log file and hands it back with the exit code. The
// fixture gives each test its own server, and its client is connected before the program starts,
// so it can see each window mapped during the run.
class NoWindowTest : public X11Fixture, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(NoWindowTest, EndsWithinASecondWithoutMappingAWindow) {
    const std::unique_ptr<ChildProcess> run = startProgram(GetParam());
    // An empty result means the program still runs, so it is asserted before the value is read.
    const std::optional<int> code = run->wait(1000);
    ASSERT_TRUE(code.has_value()) << "still running after a second";
    EXPECT_EQ(*code, 0);
    // The client keeps a record of windows mapped so far, so one that appeared briefly and went
    // away again still fails the test.
    EXPECT_TRUE(client().mappedWindows().empty()) << "a window was mapped";
}

// Each vector is one whole command line. No name generator is given, so the tests are numbered by
// position and a row added in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(HostRequests, NoWindowTest,
                         ::testing::Values(std::vector<std::string>{"/p", "1234"},
                                           std::vector<std::string>{"/p", "-1"}, std::vector<std::string>{"/P:1234"},
                                           std::vector<std::string>{"/p", "-root"},
                                           std::vector<std::string>{"/a", "1234"},
                                           std::vector<std::string>{"/a", "--bogus"}, std::vector<std::string>{"/x"},
                                           std::vector<std::string>{"/"}));

/// The program's output and exit code for a command line, on a display
/// (empty: none set).
struct Outcome {
    // Empty when the program was still running at the end of the wait; that equals no expected
    // code, so the comparison fails.
    std::optional<int> exitCode;
    std::string output;
};

Outcome runWithOutput(const std::vector<std::string>& arguments, const std::string& display) {
    // The process id keeps test processes that run side by side from sharing a log.
    const std::string log = ::testing::TempDir() + "horalune-switches-" + std::to_string(getpid()) + ".log";
    std::vector<std::string> argv{HORALUNE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> env;
    // The map only adds to the inherited environment, so leaving DISPLAY out of it would not unset
    // it.
    if (!display.empty()) env["DISPLAY"] = display;
    // With no display set the program must not find the test's own.
    if (display.empty()) argv.insert(argv.begin(), {"env", "-u", "DISPLAY"});
    Outcome outcome;
    // The wait comes before the log is read, so that the output is complete.
    outcome.exitCode = ChildProcess(argv, env, "", log).wait(5000);
    std::ifstream in(log);
    outcome.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    return outcome;
}

class LinuxSwitchTest : public X11Fixture {};

TEST_F(LinuxSwitchTest, AnswersWithoutAWindow) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string said;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: horalune"},
        {{"-h"}, 0, "Usage: horalune"},
        {{"--version"}, 0, "horalune "},
        {{"--bogus"}, 1, "horalune: unknown switch '--bogus'\nUsage: horalune"},
        {{"-window-id"}, 1, "horalune: -window-id needs a window id\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = runWithOutput(c.arguments, display());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments.front();
        // Only the beginning is compared, since usage text or a version number may follow.
        EXPECT_TRUE(outcome.output.starts_with(c.said)) << c.arguments.front() << " said:\n" << outcome.output;
    }
    EXPECT_TRUE(client().mappedWindows().empty()) << "a window was mapped";
}

class DisplayFailure : public X11Fixture {};

TEST_F(DisplayFailure, TheMessageNamesTheDisplayTried) {
    // A display number no server here has taken.
    int number = 60000;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    const std::string absent = ":" + std::to_string(number);
    const auto noScreen = [](const std::string& name) {
        return "horalune: cannot open the X display \"" + name + "\": the server has no such screen\n";
    };
    // The fixture's server has one screen, screen 0.
    const std::string beyondInt = display() + ".2147483648", second = display() + ".1",
                      farBeyond = display() + ".4294967296";
    struct Case {
        std::string display;
        std::string said;
    };
    // 2147483648 is one more than a 32-bit int holds, and 4294967296 cut to 32 bits would be 0,
    // the screen that exists. Screen 1 fits an int, so its message carries no reason.
    const Case cases[] = {
        {absent, "horalune: cannot open the X display \"" + absent + "\"\n"},
        {"", "horalune: cannot open the X display: DISPLAY is not set\n"},
        {beyondInt, noScreen(beyondInt)},
        {farBeyond, noScreen(farBeyond)},
        {second, "horalune: cannot open the X display \"" + second + "\"\n"},
        {"nohost.invalid:0", "horalune: cannot open the X display \"nohost.invalid:0\"\n"},
        {":zero", "horalune: cannot open the X display \":zero\"\n"},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"/s", "/c", "-root"}) {
            const Outcome outcome = runWithOutput({mode}, c.display);
            EXPECT_EQ(outcome.exitCode, 1) << mode << " on " << c.display;
            // The whole output must match, so an extra line fails too.
            EXPECT_EQ(outcome.output, c.said) << mode << " on " << c.display;
        }
    }
}

}  // namespace
}  // namespace hl::e2e
