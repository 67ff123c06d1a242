/*
 * Tests the way from a raw command line to a run mode: splitting into arguments, upper-casing
 * ASCII letters, and choosing the mode from the first argument. The first two steps are tested
 * alone, and the mode test then chains all three. Mode choice is thus tested on upper-cased text,
 * with an empty string standing for a missing argument.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include "startup/run_mode.h"

namespace hl {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsAsThePlatformsArgumentReaderDoes) {
    struct Case {
        std::string raw;
        Args arguments;
    };
    // Three quotes in a row differ from two or four: the first pair is skipped, and the third
    // quote opens a stretch that runs to the end, giving one empty argument. The NUL case passes
    // its length of 11 because the string constructor would otherwise stop at the NUL and drop the
    // tail. Literals such as "a\x7f" "b" are split so that the b is not read as another hex digit.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"horalune.scr", {"horalune.scr"}},
        {"horalune.scr /s", {"horalune.scr", "/s"}},
        {"  horalune.scr \t /S  ", {"horalune.scr", "/S"}},
        {"\"C:\\Program Files\\horalune.scr\" /c:1234", {"C:\\Program Files\\horalune.scr", "/c:1234"}},
        {"h.scr /p 1234", {"h.scr", "/p", "1234"}},
        {"h.scr / s", {"h.scr", "/", "s"}},
        // Every code from 1 to 32 separates; bytes from 128 up belong to the argument.
        {std::string("h.scr\x01/s\x1f" "a\x7f" "b"), {"h.scr", "/s", "a\x7f" "b"}},
        {"h.scr \xc3\xa9t\xc3\xa9 \xa0", {"h.scr", "\xc3\xa9t\xc3\xa9", "\xa0"}},
        // Quoted stretches: separators inside them belong to the argument, the quotes go.
        {"h.scr \"/s\"", {"h.scr", "/s"}},
        {"h.scr a\"b c\"d", {"h.scr", "ab cd"}},
        {"h.scr \"a\"\"b\"", {"h.scr", "ab"}},
        {"h.scr \"open to the end", {"h.scr", "open to the end"}},
        {"h.scr x\"\"", {"h.scr", "x"}},
        // An empty pair where an argument would begin is skipped, not counted.
        {"h.scr \"\"", {"h.scr"}},
        {"h.scr \"\" /s", {"h.scr", "/s"}},
        {"h.scr \"\"\"\" \"\"/c", {"h.scr", "/c"}},
        {"h.scr \"\"\"", {"h.scr", ""}},
        {"\"\" h.scr", {"h.scr"}},
        // The line ends at a NUL byte.
        {std::string("h.scr /s\0/c", 11), {"h.scr", "/s"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.raw), c.arguments) << "raw: " << c.raw;
}

TEST(CommandLine, UpperCasesAsciiLettersOnly) {
    EXPECT_EQ(upperCaseAscii("/s -c setup"), "/S -C SETUP");
    // The characters beside the letter ranges, such as ` before a and { after z, must stay as they
    // are.
    EXPECT_EQ(upperCaseAscii("az{}`@AZ09"), "AZ{}`@AZ09");
    EXPECT_EQ(upperCaseAscii("\xc3\xa9t\xc3\xa9 \xe4\xf6"), "\xc3\xa9T\xc3\xa9 \xe4\xf6");
}

TEST(RunMode, TheFirstArgumentChoosesTheMode) {
    struct Case {
        std::string commandLine;  // after the program path
        RunMode mode;
    };
    // One leading slash or dash is passed over and the next letter decides, so Setup and S123
    // start the saver. In "/ s" the first argument is a bare slash, which selects nothing, and in
    // "-x /s" the later switch has no say.
    const Case cases[] = {
        {"/s", RunMode::Saver},         {"/S", RunMode::Saver},         {"-s", RunMode::Saver},
        {"s", RunMode::Saver},          {"Setup", RunMode::Saver},      {"S123", RunMode::Saver},
        {"\"/s\"", RunMode::Saver},     {"/s 1234", RunMode::Saver},    {"/c", RunMode::Configure},
        {"/C", RunMode::Configure},     {"-c", RunMode::Configure},     {"c", RunMode::Configure},
        {"config", RunMode::Configure}, {"/c:1234", RunMode::Configure}, {"", RunMode::Configure},
        {"\"\"", RunMode::Configure},   {"/p 1234", RunMode::None},     {"/a 1234", RunMode::None},
        {"/ s", RunMode::None},         {"/", RunMode::None},           {"-", RunMode::None},
        {"/x", RunMode::None},          {"1", RunMode::None},           {"preview", RunMode::None},
        {"\xc5s", RunMode::None},       {"-x /s", RunMode::None},
    };
    for (const Case& c : cases) {
        const Args arguments = splitCommandLine("horalune.scr " + c.commandLine);
        // With only the program path there is no element 1 to read. The empty string used instead
        // selects Configure.
        const std::string first = arguments.size() > 1 ? upperCaseAscii(arguments[1]) : std::string();
        EXPECT_EQ(chooseRunMode(first), c.mode) << "command line: " << c.commandLine;
    }
}

}  // namespace
}  // namespace hl
