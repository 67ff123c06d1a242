/*
 * Gets a picture of the program at a given moment by running it whole on a headless platform and
 * capturing from within its message loop. The clock starts kLeadIn early and the script advances
 * it by the same amount, so the two steps cancel out at the requested time. The single-display
 * overload only builds a one-monitor list at 96 pixels per inch.
 */
#include "tools/snapshot/snapshot.h"

#include <chrono>

#include "platform/headless/headless_platform.h"
#include "startup/run_program.h"

namespace hl {
namespace {

constexpr unsigned kLeadIn = 2000;  // ms the program runs before the moment shown

// Goes through a count of milliseconds so that the subtraction can borrow across days, months and
// years: 2024-03-01 00:00:01.000 less 2000 ms gives 2024-02-29 23:59:59.000.
SystemTime millisecondsBefore(const SystemTime& t, unsigned ms) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{unsigned(t.month)} / std::chrono::day{unsigned(t.day)}};
    const sys_time<milliseconds> moment = day + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
                                          milliseconds{t.millisecond} - milliseconds{ms};
    // Rounds down, not towards zero, so that the time of day left over is not negative even for
    // moments before 1970.
    const sys_days earlier = floor<days>(moment);
    const year_month_day date{earlier};
    const hh_mm_ss<milliseconds> time{moment - earlier};
    return SystemTime{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
                      int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()),
                      int(time.subseconds().count())};
}

}  // namespace

Image takeSnapshot(bool about, Size display, const SystemTime& time) {
    return takeSnapshot(about, {Monitor{Rect{0, 0, display.width, display.height}, 96, {}}}, time);
}

Image takeSnapshot(bool about, const std::vector<Monitor>& monitors, const SystemTime& time) {
    HeadlessOptions options;
    options.monitors = monitors;
    options.start = millisecondsBefore(time, kLeadIn);
    HeadlessPlatform platform(options);
    Image image;
    // Must be set before runProgram. It captures locals by reference, and image stays
    // default-constructed when no about window is shown.
    platform.setMessageLoopScript([&] {
        platform.advance(kLeadIn);
        const auto shown = platform.shownWindows();
        if (!about)
            image = platform.screenshot();
        else if (!shown.empty())
            image = platform.clientImage(*shown.front());
    });
    runProgram(platform, {about ? "/c" : "/s"});
    return image;
}

}  // namespace hl
