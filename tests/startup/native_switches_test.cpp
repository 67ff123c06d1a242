/*
 * Checks which command lines the native program answers by itself before it runs, and which it
 * lets through. Each test passes an argument list to a helper that calls answerNativeSwitches with
 * two in-memory streams, then compares the exit code and the text of both. An empty exit code
 * means that the run goes ahead, which is a different result from ending with 0.
 */
#include "startup/native_switches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace hl {
namespace {

using Args = std::vector<std::string>;

/// What the native program answers before it runs: the exit code (nothing:
/// it runs) and what it wrote on stdout and stderr.
struct Answer {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

// The streams write into buffers that open_memstream allocates and the caller must free. The
// pointers and sizes are dependable only after a flush or close, so both streams are closed before
// the text is copied, and the buffers are freed after that.
Answer answer(const Args& arguments) {
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    Answer result;
    result.exitCode = answerNativeSwitches(arguments, out, err);
    std::fclose(out);
    std::fclose(err);
    result.out.assign(outText, outSize);
    result.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return result;
}

std::string joined(const Args& arguments) {
    std::string text;
    // The parentheses matter: without them the argument would be added to the separator only in
    // one branch of the conditional.
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}

TEST(NativeSwitches, HelpAndMistakesEndBeforeTheRun) {
    const std::string usage = nativeUsage();
    struct Case {
        Args arguments;
        int exitCode;
        std::string out;
        std::string err;
    };
    // Help goes to stdout with exit code 0; a mistake goes to stderr with 1, naming the switch and
    // followed by the same usage. Switches must match whole, so '-windows' and '-help' are
    // mistakes although they resemble known ones. In {"/s", "-c"} the '-c' is refused only because
    // of its place: alone it is accepted in the next test.
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        // Help wins wherever it stands, even beside a mistake.
        {{"/s", "--help"}, 0, usage, ""},
        {{"--bogus", "-h"}, 0, usage, ""},
        {{"--bogus"}, 1, "", "horalune: unknown switch '--bogus'\n" + usage},
        {{"-x", "/s"}, 1, "", "horalune: unknown switch '-x'\n" + usage},
        {{"-"}, 1, "", "horalune: unknown switch '-'\n" + usage},
        {{"--s"}, 1, "", "horalune: unknown switch '--s'\n" + usage},
        {{"-help"}, 1, "", "horalune: unknown switch '-help'\n" + usage},
        // Only the first argument is the host's switch.
        {{"/s", "-c"}, 1, "", "horalune: unknown switch '-c'\n" + usage},
        {{"-root", "-s"}, 1, "", "horalune: unknown switch '-s'\n" + usage},
        {{"-window", "-c"}, 1, "", "horalune: unknown switch '-c'\n" + usage},
        {{"-windows"}, 1, "", "horalune: unknown switch '-windows'\n" + usage},
    };
    for (const Case& c : cases) {
        const Answer a = answer(c.arguments);
        EXPECT_EQ(a.exitCode, c.exitCode) << joined(c.arguments);
        EXPECT_EQ(a.out, c.out) << joined(c.arguments);
        EXPECT_EQ(a.err, c.err) << joined(c.arguments);
    }
}

TEST(NativeSwitches, TheHostsSwitchesAndTheDaemonsRunSilently) {
    // All of these must leave the exit code empty and both streams silent. That includes no
    // arguments at all and words without a dash or slash, such as 'Setup' and '1'. The '-5' after
    // '-window-id' is taken as its value; standing where a switch is expected, an unknown dash
    // word is refused.
    const Args cases[] = {
        {},
        {"/s"},
        {"-s"},
        {"-S"},
        {"s"},
        {"Setup"},
        {"/c"},
        {"-c"},
        {"/c:1234"},
        {"config"},
        {"1"},
        {"/s", "1234"},
        {"-root"},
        // A window id left out is the host reader's one-line error, not a usage mistake.
        {"-window-id"},
        {"-root", "--window-id"},
        {"--root"},
        {"-window-id", "0x1a00003"},
        {"--window-id", "27262979"},
        // A value is never a switch, whatever it looks like.
        {"-window-id", "-5"},
        {"-window"},
        {"--window"},
        {"-root", "-window"},
    };
    for (const Args& arguments : cases) {
        const Answer a = answer(arguments);
        EXPECT_EQ(a.exitCode, std::nullopt) << joined(arguments);
        // Joining the two texts checks in one step that both are empty.
        EXPECT_EQ(a.out + a.err, "") << joined(arguments);
    }
}

TEST(NativeSwitches, TheHostsOtherRequestsEndWithZeroWhateverFollowsThem) {
    // The first argument settles the answer here, so what follows is not checked: '--bogus' is a
    // mistake by itself, yet after '/a' the result is still 0 and silent.
    const Args cases[] = {
        {"/p"},
        {"/p", "1234"},
        {"/p", "-1"},
        {"/P:1234"},
        {"/p", "-root"},
        {"/p", "-window-id"},
        {"/a", "1234"},
        {"/a", "--bogus"},
        {"/x", "-y"},
        {"/"},
    };
    for (const Args& arguments : cases) {
        const Answer a = answer(arguments);
        EXPECT_EQ(a.exitCode, 0) << joined(arguments);
        EXPECT_EQ(a.out + a.err, "") << joined(arguments);
    }
}

TEST(NativeSwitches, VersionIsOneLine) {
    const Answer a = answer({"--version"});
    EXPECT_EQ(a.exitCode, 0);
    // The pattern must match the whole text, so anything before the name or after the one newline
    // fails.
    EXPECT_THAT(a.out, ::testing::MatchesRegex("horalune [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    EXPECT_EQ(a.err, "");
}

TEST(NativeSwitches, UsageNamesEverySwitchInLinesOfATerminalsWidth) {
    const std::string usage = nativeUsage();
    for (const char* name : {"-s", "/s", "-c", "/c", "-root", "--root", "-window", "--window", "-window-id",
                             "--window-id", "-display NAME", "--display", "-h", "--help",
                             "--version", "horalune(6)", "HORALUNE_BACKEND=x11", "HORALUNE_BACKEND=wayland",
                             "WAYLAND_DISPLAY"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    std::istringstream lines(usage);
    // std::getline drops the newline, so the limit of 79 applies to the text of the line alone,
    // one short of an 80-column terminal.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace
}  // namespace hl
