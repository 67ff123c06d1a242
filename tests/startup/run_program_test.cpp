/*
 * Tests a whole program run on a headless platform, from the command line to the window shown and
 * the exit code. A script called inside the message loop records what is on screen and then closes
 * the window. When the program ends without a loop the record keeps its defaults, which is how a
 * run that shows nothing is told apart.
 */
#include "startup/run_program.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "startup/command_line.h"

namespace hl {
namespace {

// What one run shows: the size and topmost state of its one window, or no
// message loop at all.
struct Shown {
    bool loopRan = false;
    std::size_t windows = 0;
    std::string title;
    Rect bounds;
    bool topMost = false;
    int cursorCount = 0;
};

Shown run(const std::string& commandLine, int& exitCode) {
    HeadlessPlatform platform;
    Shown shown;
    // The script must be set before the program runs. It holds references to the local platform
    // and record, which both outlive the call to runProgram.
    platform.setMessageLoopScript([&] {
        shown.loopRan = true;
        const auto windows = platform.shownWindows();
        shown.windows = windows.size();
        if (windows.empty()) return;
        shown.title = platform.title(*windows.front());
        shown.bounds = platform.screenBounds(*windows.front());
        shown.topMost = platform.isTopMost(*windows.front());
        shown.cursorCount = platform.cursorCount();
        // Closing comes last, so that the record describes the window while it was still shown.
        platform.closeMessage(*windows.front());
    });
    std::vector<std::string> arguments = splitCommandLine("horalune.scr " + commandLine);
    // The splitter expects a program path in front, but runProgram takes only the arguments after
    // it, so the path is dropped again.
    arguments.erase(arguments.begin());
    exitCode = runProgram(platform, arguments);
    return shown;
}

TEST(RunProgram, TheCommandLineChoosesTheWindowAndTheExitCodeIsAlwaysZero) {
    enum Expect { saver, about, none };
    struct Case {
        std::string commandLine;
        Expect expect;
    };
    const Case cases[] = {
        {"/s", saver},     {"-S", saver},      {"Setup", saver},    {"\"/s\"", saver},
        {"/c", about},     {"c", about},       {"/c:1234", about},  {"", about},
        {"\"\"", about},   {"/p 1234", none},  {"/a 1234", none},   {"/ s", none},
        {"/x", none},      {"1", none},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a 0 can only come from the run itself.
        int exitCode = -1;
        const Shown shown = run(c.commandLine, exitCode);
        EXPECT_EQ(exitCode, 0) << c.commandLine;
        switch (c.expect) {
            case saver:
                EXPECT_EQ(shown.windows, 1u) << c.commandLine;
                EXPECT_EQ(shown.title, "Merivane Clock") << c.commandLine;
                EXPECT_EQ(shown.bounds, (Rect{0, 0, 1024, 768})) << c.commandLine;
                EXPECT_TRUE(shown.topMost) << c.commandLine;
                // One hide takes the cursor count from 0 to -1. The about window leaves it at 0.
                EXPECT_EQ(shown.cursorCount, -1) << c.commandLine;
                break;
            case about:
                EXPECT_EQ(shown.windows, 1u) << c.commandLine;
                EXPECT_EQ(shown.title, "Horalune") << c.commandLine;
                // Centred on the 1024x768 display: (1024 - 388) / 2 = 318 and (768 - 203) / 2 =
                // 282, rounded down.
                EXPECT_EQ(shown.bounds, Rect::fromBounds(318, 282, 388, 203)) << c.commandLine;
                EXPECT_FALSE(shown.topMost) << c.commandLine;
                EXPECT_EQ(shown.cursorCount, 0) << c.commandLine;
                break;
            case none:
                EXPECT_FALSE(shown.loopRan) << c.commandLine;
                break;
        }
    }
}

}  // namespace
}  // namespace hl
