/*
 * Sorts the command line into a request to run or one that ends the program early, then answers
 * the latter with text and an exit code. answerNativeSwitches calls readNativeSwitches and turns
 * the kind it returns into output; an empty result tells the caller to go on. The reader tests in
 * a fixed order: help and version anywhere, then a host request in first place, then unknown
 * switches.
 */
#include "startup/native_switches.h"

#include "startup/command_line.h"
#include "startup/run_mode.h"

namespace hl {
namespace {

constexpr char kUsage[] =
    "Usage: horalune [-s | -c | -root | -window | -window-id ID] [-display NAME]\n"
    "A clock screensaver: an analog clock and the date on a pale pink ground.\n"
    "\n"
    "  -s, /s            show the saver on the whole screen until a key press,\n"
    "                    a click or a pointer movement\n"
    "  -c, /c            show the about window (also with no switch)\n"
    "  -root             draw the saver into the window $XSCREENSAVER_WINDOW\n"
    "                    names, or else into the root window (also --root);\n"
    "                    on Wayland, below every window on each output\n"
    "  -window           show the saver in an ordinary window of its own, ended\n"
    "                    by closing it or as -s ends (also --window; X11)\n"
    "  -window-id ID     draw the saver into the window ID, hex (0x...) or\n"
    "                    decimal (also --window-id)\n"
    "  -display NAME     use the X display NAME instead of $DISPLAY (also\n"
    "                    --display)\n"
    "  -h, --help        show this help and end\n"
    "      --version     show the version and end\n"
    "\n"
    "Inside a window the saver runs until SIGTERM or SIGINT, or until the\n"
    "window goes; windows smaller than 792 x 574 show a miniature of the\n"
    "screen. The Windows screensaver host's other requests (/p, /a) end at\n"
    "once. See horalune(6).\n"
    "\n"
    "It runs on Wayland when $WAYLAND_DISPLAY names a compositor that answers,\n"
    "else on X11; HORALUNE_BACKEND=x11 or HORALUNE_BACKEND=wayland chooses.\n";

bool isHelp(const std::string& argument) { return argument == "-h" || argument == "--help"; }
bool isRoot(const std::string& argument) { return argument == "-root" || argument == "--root"; }
bool isWindowId(const std::string& argument) { return argument == "-window-id" || argument == "--window-id"; }
bool isWindow(const std::string& argument) { return argument == "-window" || argument == "--window"; }

NativeRequest mistake(std::string line) { return {NativeRequest::Kind::Mistake, std::move(line)}; }

}  // namespace

NativeRequest readNativeSwitches(const std::vector<std::string>& arguments) {
    // A pass of its own, so help and version win over a mistake standing before them: `-x --help`
    // prints the help. It does not skip window ids either, so `-window-id -h` is a request for
    // help.
    for (const std::string& argument : arguments) {
        if (isHelp(argument)) return {NativeRequest::Kind::Help, {}};
        if (argument == "--version") return {NativeRequest::Kind::Version, {}};
    }
    // As on Windows, what follows the host's request (a window handle) is
    // not read: the request ends the program, whatever comes after it.
    if (!arguments.empty() && arguments.front().starts_with('/') &&
        chooseRunMode(upperCaseAscii(arguments.front())) == RunMode::None) {
        // `/p 1234 -x` ends here, because "/P" matches no mode prefix; the loop below would
        // otherwise report -x as a mistake.
        return {NativeRequest::Kind::HostRequest, {}};
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Skipped before the unknown-switch test, which would refuse them: "-ROOT" and "-WINDOW"
        // match no mode prefix.
        if (isRoot(argument) || isWindow(argument)) continue;
        if (isWindowId(argument)) {
            // A missing id is the host reader's to report, in one line
            // like every other window id that names no window.
            if (i + 1 == arguments.size()) break;
            // Steps over the id so that one starting with a dash is not taken for an unknown
            // switch.
            ++i;
            continue;
        }
        // The host's switch chooses the mode, or is one of its other
        // requests; what follows it (a window handle) is not read.
        const bool hostSwitch = i == 0 && chooseRunMode(upperCaseAscii(argument)) != RunMode::None;
        // `-s` in first place passes because "-S" chooses a mode, but `-root -s` is a mistake,
        // since only index 0 can hold the host's switch. Words without a leading dash pass unread.
        if (!hostSwitch && argument.starts_with('-')) return mistake("unknown switch '" + argument + "'");
    }
    // An empty initialiser keeps the default kind, Run.
    return {};
}

const char* nativeUsage() { return kUsage; }

std::optional<int> answerNativeSwitches(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
    const NativeRequest request = readNativeSwitches(arguments);
    switch (request.kind) {
        case NativeRequest::Kind::Run:
            return std::nullopt;
        case NativeRequest::Kind::Help:
            std::fputs(kUsage, out);
            return 0;
        case NativeRequest::Kind::Version:
            // HL_VERSION has to be a string literal, as it is joined to its neighbours at compile
            // time.
            std::fputs("horalune " HL_VERSION "\n", out);
            return 0;
        case NativeRequest::Kind::HostRequest:
            return 0;
        case NativeRequest::Kind::Mistake:
            // The argument goes in through %s, so a percent sign typed by the user is printed as
            // it stands.
            std::fprintf(err, "horalune: %s\n%s", request.mistake.c_str(), kUsage);
            return 1;
    }
    return std::nullopt;
}

}  // namespace hl
