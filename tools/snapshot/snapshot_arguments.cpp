#include "tools/snapshot/snapshot_arguments.h"

#include <chrono>
#include <regex>
#include <set>

namespace hl {

const char* const kSnapshotUsage =
    "usage: horalune-snapshot [--about] [--size WxH] [--time YYYY-MM-DDTHH:MM:SS[.mmm]] [--out FILE.png]";

namespace {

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

SystemTime parseTime(const std::string& text) {
    static const std::regex pattern(R"(([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(\.([0-9]{3}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        throw SnapshotArgumentError("--time '" + text + "': expected YYYY-MM-DDTHH:MM:SS or YYYY-MM-DDTHH:MM:SS.mmm");
    SystemTime t{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                 std::stoi(m[6]), m[8].matched ? std::stoi(m[8]) : 0};
    using namespace std::chrono;
    const year_month_day date{year{t.year}, month{unsigned(t.month)}, day{unsigned(t.day)}};
    if (t.year < 1 || !date.ok()) throw SnapshotArgumentError("--time '" + text + "': no such date");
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
        if (option != "--about" && option != "--size" && option != "--time" && option != "--out")
            throw SnapshotArgumentError("unknown argument '" + option + "'");
        if (!seen.insert(option).second) throw SnapshotArgumentError(option + " given twice");
        if (option == "--about") {
            result.about = true;
            continue;
        }
        if (i + 1 == arguments.size()) throw SnapshotArgumentError(option + " needs a value");
        const std::string& value = arguments[++i];
        if (option == "--size")
            result.size = parseSize(value);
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
