/*
 * Turns the command line into a SnapshotArguments, or throws at the first thing it cannot accept.
 * parseSnapshotArguments walks the options and hands each value to a parser, which checks the form
 * with a regular expression first and the ranges afterwards. Options not given keep the defaults
 * of the struct.
 */
#include "tools/snapshot/snapshot_arguments.h"

#include <chrono>
#include <regex>
#include <set>

namespace hl {

const char* const kSnapshotUsage =
    "usage: horalune-snapshot [--about] [--size WxH | --monitors WxH+X+Y[@PPI][,WxH+X+Y[@PPI]...]]\n"
    "                         [--time YYYY-MM-DDTHH:MM:SS[.mmm]] [--out FILE.png]";

namespace {

// The whole text must match, and at most five digits a side keep std::stoi within int. "0x768"
// passes the pattern and is refused by the range check, with the same message.
Size parseSize(const std::string& text) {
    static const std::regex pattern(R"(([0-9]{1,5})x([0-9]{1,5}))");
    std::smatch m;
    const std::string reason = "--size '" + text + "': expected WxH, each side from 1 to " +
                               std::to_string(kSnapshotMaxSide);
    if (!std::regex_match(text, m, pattern)) throw SnapshotArgumentError(reason);
    const Size size{std::stoi(m[1]), std::stoi(m[2])};
    if (size.width < 1 || size.height < 1 || size.width > kSnapshotMaxSide || size.height > kSnapshotMaxSide)
        throw SnapshotArgumentError(reason);
    return size;
}

/// One monitor of --monitors: WxH+X+Y (X and Y may be negative) and
/// optionally @PPI.
Monitor parseMonitor(const std::string& whole, const std::string& text) {
    // Groups 1 and 2 are the size, 3 and 4 the signed position, 6 the digits after the optional @.
    // "1920x1080-1920+0@144" gives a 1920 by 1080 monitor with its left edge at -1920, its top at
    // 0 and 144 pixels per inch.
    static const std::regex pattern(R"(([0-9]{1,5})x([0-9]{1,5})([+-][0-9]{1,5})([+-][0-9]{1,5})(@([0-9]{1,3}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        throw SnapshotArgumentError("--monitors '" + whole + "': '" + text + "' is not WxH+X+Y or WxH+X+Y@PPI");
    const int width = std::stoi(m[1]), height = std::stoi(m[2]);
    if (width < 1 || height < 1 || width > kSnapshotMaxSide || height > kSnapshotMaxSide)
        throw SnapshotArgumentError("--monitors '" + whole + "': '" + text + "': each side from 1 to " +
                                    std::to_string(kSnapshotMaxSide));
    // Group 5 includes the @, so the number is read from group 6; without that part the monitor
    // gets 96.
    const int ppi = m[6].matched ? std::stoi(m[6]) : 96;
    if (ppi < 1 || ppi > kSnapshotMaxPixelsPerInch)
        throw SnapshotArgumentError("--monitors '" + whole + "': '" + text + "': pixels per inch from 1 to " +
                                    std::to_string(kSnapshotMaxPixelsPerInch));
    return Monitor{Rect::fromBounds(std::stoi(m[3]), std::stoi(m[4]), width, height), ppi, {}};
}

std::vector<Monitor> parseMonitors(const std::string& text) {
    std::vector<Monitor> monitors;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For the last piece comma is npos, and the huge count that results makes substr stop at
        // the end of the text. An empty piece, as after a trailing comma, is refused by
        // parseMonitor, so the list returned holds at least one monitor.
        monitors.push_back(parseMonitor(text, text.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Monitors that each pass the side limit can still span too much together: two of 8192 pixels
    // placed at +0 and +8192 span 16384.
    Rect spanned;
    for (const Monitor& monitor : monitors) spanned = spanned.unite(monitor.bounds);
    if (spanned.width() > kSnapshotMaxSide || spanned.height() > kSnapshotMaxSide)
        throw SnapshotArgumentError("--monitors '" + text + "': the monitors span more than " +
                                    std::to_string(kSnapshotMaxSide) + " pixels");
    return monitors;
}

SystemTime parseTime(const std::string& text) {
    // Group 7 is the fraction with its dot and group 8 its three digits; a fraction of another
    // length does not match.
    static const std::regex pattern(R"(([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(\.([0-9]{3}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        throw SnapshotArgumentError("--time '" + text + "': expected YYYY-MM-DDTHH:MM:SS or YYYY-MM-DDTHH:MM:SS.mmm");
    SystemTime t{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                 std::stoi(m[6]), m[8].matched ? std::stoi(m[8]) : 0};
    using namespace std::chrono;
    // The calendar check catches days a month lacks, such as 2023-02-29. Year 0 is valid to
    // chrono, hence the separate test.
    const year_month_day date{year{t.year}, month{unsigned(t.month)}, day{unsigned(t.day)}};
    if (t.year < 1 || !date.ok()) throw SnapshotArgumentError("--time '" + text + "': no such date");
    // Upper bounds are enough, as the pattern admits no sign. A leap second, 60, is refused.
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        throw SnapshotArgumentError("--time '" + text + "': no such time of day");
    return t;
}

}  // namespace

SnapshotArguments parseSnapshotArguments(const std::vector<std::string>& arguments) {
    SnapshotArguments result;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option != "--about" && option != "--size" && option != "--monitors" && option != "--time" &&
            option != "--out")
            throw SnapshotArgumentError("unknown argument '" + option + "'");
        // insert reports false for an option already in the set. Recording the name here also lets
        // the next check find --size and --monitors together in either order, before the second
        // one's value is read.
        if (!seen.insert(option).second) throw SnapshotArgumentError(option + " given twice");
        if (seen.count("--size") && seen.count("--monitors"))
            throw SnapshotArgumentError("--size and --monitors cannot be given together");
        if (option == "--about") {
            result.about = true;
            continue;
        }
        if (i + 1 == arguments.size()) throw SnapshotArgumentError(option + " needs a value");
        // Takes the next argument as the value whatever it looks like, so "--size --about" fails
        // in parseSize instead of turning on the about window. The increment keeps the loop from
        // reading the value as an option.
        const std::string& value = arguments[++i];
        if (option == "--size")
            result.size = parseSize(value);
        else if (option == "--monitors")
            result.monitors = parseMonitors(value);
        else if (option == "--time")
            result.time = parseTime(value);
        else if (value.empty())
            throw SnapshotArgumentError("--out needs a file name");
        else
            result.out = value;
    }
    return result;
}

}  // namespace hl
