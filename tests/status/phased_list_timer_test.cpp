// The poll timer's ticks fall on the multiples of its interval in the local
// time of day, from whenever it starts, after its interval changes, after it
// is enabled again and after the wall clock is set.
#include "status/phased_list_timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace hl {
namespace {

// The local time of a tick as seconds and milliseconds: "47.500".
std::string secondsOf(const SystemTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%03d", t.second, t.millisecond);
    return text;
}

struct Step {
    unsigned advance;  // ms of virtual time, ticks recorded
    std::function<void(PhasedListTimer&, HeadlessPlatform&)> then;
};

struct Case {
    const char* name;
    int startMillisecond;  // of 01:44:45
    unsigned interval;
    std::vector<Step> steps;
    std::vector<std::string> ticks;
};

std::vector<std::string> run(const Case& c) {
    HeadlessOptions options;
    options.start = SystemTime{2004, 5, 4, 1, 44, 45, c.startMillisecond};
    HeadlessPlatform platform(options);
    std::vector<std::string> ticks;
    PhasedListTimer timer(platform, c.interval, [&] { ticks.push_back(secondsOf(platform.localTime())); });
    for (const Step& step : c.steps) {
        platform.advance(step.advance);
        if (step.then) step.then(timer, platform);
        ticks.push_back("|");
    }
    return ticks;
}

void setInterval(PhasedListTimer& timer, HeadlessPlatform&, unsigned interval) { timer.SetInterval(interval); }

TEST(PhasedListTimer, TicksFallOnMultiplesOfTheIntervalInTheTimeOfDay) {
    using namespace std::placeholders;
    const auto interval = [](unsigned ms) { return std::bind(setInterval, _1, _2, ms); };
    const auto shift = [](std::int64_t ms) {
        return [ms](PhasedListTimer&, HeadlessPlatform& platform) { platform.shiftWallClock(ms); };
    };
    const auto enable = [](bool on) { return [on](PhasedListTimer& timer, HeadlessPlatform&) { timer.SetEnabled(on); }; };
    const Case cases[] = {
        {"started mid-second: the first tick on the next half second", 705, 500, {{1300, nullptr}},
         {"46.000", "46.500", "47.000", "|"}},
        {"started on a whole second: one interval later", 0, 500, {{1000, nullptr}}, {"45.500", "46.000", "|"}},
        {"whole seconds", 250, 1000, {{2000, nullptr}}, {"46.000", "47.000", "|"}},
        {"below the 10 ms the platform runs at: on multiples of 10 ms", 0, 4, {{20, nullptr}}, {"45.010", "45.020", "|"}},
        {"a new interval from the next multiple of it", 705, 500,
         {{400, interval(300)}, {700, interval(0)}, {1000, interval(500)}, {600, nullptr}},
         {"46.000", "|", "46.200", "46.500", "46.800", "|", "|", "48.000", "|"}},
        {"enabled again mid-interval", 705, 500, {{400, enable(false)}, {777, enable(true)}, {300, nullptr}},
         {"46.000", "|", "|", "47.000", "|"}},
        {"the wall clock set: the tick after the next on the phase again", 705, 500,
         {{400, shift(250)}, {1200, nullptr}},
         {"46.000", "|", "46.750", "47.000", "47.500", "|"}},
        {"the wall clock set by less than a quarter: the phase kept", 705, 500, {{400, shift(100)}, {1000, nullptr}},
         {"46.000", "|", "46.600", "47.100", "|"}},
        {"the wall clock set back by whole half seconds: nothing moves", 705, 500,
         {{400, shift(-3'600'500)}, {1000, nullptr}}, {"46.000", "|", "46.000", "46.500", "|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c), c.ticks);
    }
}

TEST(PhasedListTimer, TicksLetPassKeepThePhase) {
    HeadlessOptions options;
    options.start = SystemTime{2004, 5, 4, 1, 44, 45, 705};
    HeadlessPlatform platform(options);
    std::vector<std::string> ticks;
    PhasedListTimer* timer = nullptr;
    PhasedListTimer phased(platform, 500, [&] {
        ticks.push_back(secondsOf(platform.localTime()));
        timer->SkipTicks(3);
    });
    timer = &phased;
    platform.advance(4300);
    EXPECT_EQ(ticks, (std::vector<std::string>{"46.000", "48.000", "50.000"}));
    EXPECT_EQ(phased.TakeSkippedTicks(), 6u) << "counted";
}

// The loop wakes for the first tick and another timer's 60 ms later at once
// (each may wait a quarter of its period): that tick runs 60 ms late, as
// after a busy start, and the ticks after it still fall on the phase.
TEST(PhasedListTimer, AFirstTickRunLateLeavesTheTicksAfterItOnThePhase) {
    HeadlessOptions options;
    options.start = SystemTime{2004, 5, 4, 1, 44, 45, 705};
    HeadlessPlatform platform(options);
    std::vector<std::string> ticks;
    PhasedListTimer timer(platform, 500, [&] { ticks.push_back(secondsOf(platform.localTime())); });
    TimerId other = 0;
    other = platform.startTimer(355, [&] { platform.stopTimer(other); });
    platform.advance(1400);
    EXPECT_EQ(ticks, (std::vector<std::string>{"46.060", "46.500", "47.000"}));
}

}  // namespace
}  // namespace hl
