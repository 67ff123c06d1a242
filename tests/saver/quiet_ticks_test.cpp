// The ticks that change nothing are let pass and counted instead of run: over
// an hour of virtual time, on the loop's own wake-up rule, the clock draws the
// same operations and fires the same events at the same moments as when every
// tick runs, and the date line shows the same texts, each at most the quarter
// of a poll that the rule lets a timer wait to share a wake-up; for the
// saver's own clock and for other clock settings, changes made between ticks,
// a pane that starts and stops blinking, the date line's polls changed, and
// the wall clock set forward and back; at 96 pixels per inch and at 1.5 and
// 2 times that. The date line's new text comes with the second hand's, in the
// same wake-up, within 100 ms of each second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "saver/main_u.h"
#include "startup/register_program_classes.h"
#include "tests/support/recording_platform.h"
#include "ui/application.h"

namespace hl {
namespace {

constexpr std::uint64_t kHour = 3'600'000;

// Something done to the saver at a moment of virtual time.
struct Action {
    std::uint64_t at;
    std::function<void(Tmain&, RecordingPlatform&)> run;
};

struct Case {
    const char* name;
    std::function<void(TAnalogClock&)> settings;  // made before the first tick
    std::vector<Action> actions;
    // The wall clock is set: a second it cuts short may pass between two polls.
    bool setsWallClock = false;
    // The display's density: the windows draw at its scale.
    int pixelsPerInch = 96;
};

// A text the date line drew, and when.
struct Shown {
    std::uint64_t at;
    std::string text;
    int millisecond;  // of the local time then
};

// What one run drew and fired: the clock's drawing and events one line
// each, with the virtual time, and the texts the date line showed, each
// once from the moment it was drawn.
struct SaverRun {
    std::vector<std::string> log;
    std::vector<Shown> dateLine;
    std::uint64_t wakeUps = 0;  // times the clock was advanced to a tick
};

// The date line's poll, and how long it may wait for a wake-up it shares.
constexpr std::uint64_t kPoll = 500;
constexpr std::uint64_t kPollLateness = kPoll / 4;

SaverRun runSaver(const Case& c, bool everyTick) {
    HeadlessOptions options;
    options.runEveryTick = everyTick;
    options.pixelsPerInch = c.pixelsPerInch;
    RecordingPlatform platform(options);
    TApplication application(platform);
    registerProgramClasses(application.Classes());
    Tmain* form = application.CreateForm<Tmain>();
    TAnalogClock& clock = *form->AnalogClock1;
    if (c.settings) c.settings(clock);

    SaverRun run;
    const auto event = [&](const char* name) {
        return [&run, &platform, name](TComponent*, int h, int m, int s) {
            std::ostringstream line;
            line << platform.elapsed() << " " << name << " " << h << ":" << m << ":" << s;
            run.log.push_back(line.str());
        };
    };
    clock.OnChangeSec = event("OnChangeSec");
    clock.OnChangeMin = event("OnChangeMin");
    clock.OnChangeHour = event("OnChangeHour");
    clock.OnSameTime = [&](TComponent*) { run.log.push_back(std::to_string(platform.elapsed()) + " OnSameTime"); };

    const auto collect = [&] {
        RecordingSurface& dateLine = RecordingPlatform::recording(form->window());
        for (const RecordedOp& op : dateLine.ops()) {
            const bool same = !run.dateLine.empty() && run.dateLine.back().text == op.text;
            if (op.kind == OpKind::Text && !same)
                run.dateLine.push_back(Shown{platform.elapsed(), op.text, platform.localTime().millisecond});
        }
        dateLine.clear();
        const std::pair<const char*, NativeWindow*> windows[] = {{"panel", &form->Panel2->window()},
                                                                 {"clock", &clock.window()}};
        for (const auto& [name, window] : windows) {
            RecordingSurface& surface = RecordingPlatform::recording(*window);
            for (const RecordedOp& op : surface.ops())
                run.log.push_back(std::to_string(platform.elapsed()) + " " + name + " " + op.describe());
            surface.clear();
        }
    };
    platform.setMessageLoopScript([&] {
        collect();
        std::size_t next = 0;
        while (platform.elapsed() < kHour) {
            std::uint64_t to = std::min(platform.nextTick().value_or(kHour), kHour);
            if (next < c.actions.size()) to = std::min(to, c.actions[next].at);
            platform.advance(unsigned(to - platform.elapsed()));
            ++run.wakeUps;
            collect();
            for (; next < c.actions.size() && c.actions[next].at <= platform.elapsed(); ++next) {
                c.actions[next].run(*form, platform);
                collect();
            }
        }
    });
    application.Run();
    return run;
}

Action at(std::uint64_t ms, std::function<void(TAnalogClock&)> change) {
    return Action{ms, [change](Tmain& form, RecordingPlatform&) { change(*form.AnalogClock1); }};
}

Action wallClock(std::uint64_t ms, std::int64_t shift) {
    return Action{ms, [shift](Tmain&, RecordingPlatform& platform) { platform.shiftWallClock(shift); }};
}

Action blinking(std::uint64_t ms, bool on) {
    return Action{ms, [on](Tmain& form, RecordingPlatform&) { form.ClockStatus1->SetBlinking(on); }};
}

Action dateLine(std::uint64_t ms, std::function<void(TClockStatus&)> change) {
    return Action{ms, [change](Tmain& form, RecordingPlatform&) { change(*form.ClockStatus1); }};
}

// What gtest prints of a case: its name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class QuietTicks : public ::testing::TestWithParam<Case> {};

TEST_P(QuietTicks, CountedTicksDrawAndFireAsEveryTickWould) {
    const Case& c = GetParam();
    const SaverRun every = runSaver(c, true);
    const SaverRun counted = runSaver(c, false);
    ASSERT_FALSE(every.log.empty());
    // Compared line by line, so that a failure names the first difference.
    for (std::size_t i = 0; i < std::min(every.log.size(), counted.log.size()); ++i) {
        ASSERT_EQ(counted.log[i], every.log[i]) << "line " << i;
    }
    EXPECT_EQ(counted.log.size(), every.log.size());
    // Each text the date line shows, in the same order, as late as the
    // rule allows; a poll that waited for a clock tick when every tick ran
    // may run at its own time when that tick is let pass. Where the wall
    // clock is set, the change of second falls at another moment of the
    // polls' phase: a poll let wait may then show it one poll earlier, and
    // a second cut short may go unshown.
    std::size_t next = 0;
    for (const Shown& shown : counted.dateLine) {
        std::size_t found = next;
        while (found < every.dateLine.size() && every.dateLine[found].text != shown.text) ++found;
        ASSERT_LT(found, every.dateLine.size()) << shown.at << " " << shown.text;
        if (!c.setsWallClock) {
            ASSERT_EQ(found, next) << every.dateLine[next].at << " " << every.dateLine[next].text;
        }
        EXPECT_GE(shown.at + (c.setsWallClock ? kPoll : kPollLateness), every.dateLine[found].at) << shown.text;
        EXPECT_LE(shown.at, every.dateLine[found].at + kPollLateness) << shown.text;
        next = found + 1;
    }
    EXPECT_EQ(next, every.dateLine.size());
    EXPECT_LE(counted.wakeUps, every.wakeUps);
}

const Case kCases[] = {
    {"the saver's clock", nullptr, {}},
    {"sweeping second hand", [](TAnalogClock& c) { c.SetSecJump(false); }, {}},
    {"no second hand", [](TAnalogClock& c) { c.SetSeconds(false); }, {}},
    {"no second hand, not jumping",
     [](TAnalogClock& c) {
         c.SetSeconds(false);
         c.SetSecJump(false);
     },
     {}},
    {"frozen, then running again",
     nullptr,
     {at(600'050, [](TAnalogClock& c) { c.SetClockEnabled(false); }),
      // Restarted so that its ticks fall exactly on the changes of second.
      at(900'095, [](TAnalogClock& c) { c.SetClockEnabled(true); })}},
    {"TimeOffset set mid-second, the alarm time reached",
     nullptr,
     {at(1'234'567, [](TAnalogClock& c) { c.SetTimeOffset(-90); }),
      at(1'234'600, [](TAnalogClock& c) { c.SetTimeSet(encodeDateTime(SystemTime{2004, 5, 4, 0, 35, 0, 0})); })}},
    {"settings changed between ticks",
     nullptr,
     {at(300'420, [](TAnalogClock& c) { c.SetSecJump(false); }),
      at(310'990, [](TAnalogClock& c) { c.SetSeconds(false); }),
      at(320'001, [](TAnalogClock& c) { c.SetSecJump(true); }),
      at(330'333, [](TAnalogClock& c) { c.SetSeconds(true); })}},
    {"the date line blinking for a while",
     nullptr,
     {blinking(2'000'123, true), blinking(2'010'000, false), blinking(2'500'777, true)}},
    {"the date line's polls changed, stopped, started and hidden",
     nullptr,
     {dateLine(400'321, [](TClockStatus& s) { s.SetInterval(300); }),
      dateLine(410'777, [](TClockStatus& s) { s.SetActive(false); }),
      dateLine(415'050, [](TClockStatus& s) { s.SetActive(true); }),
      // Not while a poll due waits for the clock's tick: restarted, the
      // timer drops it where every tick runs, not where that tick is let pass.
      dateLine(420'444, [](TClockStatus& s) { s.SetInterval(500); }),
      dateLine(430'010, [](TClockStatus& s) { s.Hide(); }),
      dateLine(435'987, [](TClockStatus& s) { s.Show(); })}},
    {"the wall clock set forward and back",
     nullptr,
     {wallClock(700'140, 3'600'250), wallClock(1'500'070, -7'200'500), wallClock(2'100'000, -300)},
     true},
    {"the saver's clock at twice the density", nullptr, {}, false, 192},
    {"settings changed between ticks at one and a half times the density",
     nullptr,
     {at(300'420, [](TAnalogClock& c) { c.SetSecJump(false); }),
      at(310'990, [](TAnalogClock& c) { c.SetSeconds(false); }),
      at(320'001, [](TAnalogClock& c) { c.SetSecJump(true); })},
     false,
     144},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuietTicks, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(QuietTicksRun, TheDateLineChangesWithTheSecondHandWithin100MsOfTheSecond) {
    // From the first second after the wall clock was set on: the poll right
    // after it shows the time set at once.
    const std::vector<std::uint64_t> shifts = {700'140, 1'500'070, 2'100'000};
    const Case set{"set forward and back", nullptr,
                   {wallClock(shifts[0], 3'600'250), wallClock(shifts[1], -7'200'500), wallClock(shifts[2], -300)}};
    for (const Case& c : {Case{"the saver's clock", nullptr, {}}, set}) {
        SCOPED_TRACE(c.name);
        const SaverRun counted = runSaver(c, false);
        EXPECT_GE(counted.dateLine.size(), kHour / 1000);
        for (const Shown& shown : counted.dateLine) {
            if (shown.at == 0) continue;  // the first paint
            const bool afterShift = std::any_of(shifts.begin(), shifts.end(), [&](std::uint64_t shift) {
                return !c.actions.empty() && shown.at >= shift && shown.at < shift + 1000;
            });
            if (afterShift) continue;
            ASSERT_LT(shown.millisecond, 100) << shown.at << " " << shown.text;
            const std::string second = std::to_string(shown.at) + " OnChangeSec ";
            ASSERT_TRUE(std::any_of(counted.log.begin(), counted.log.end(),
                                    [&](const std::string& line) { return line.starts_with(second); }))
                << "no second hand moved at " << shown.at;
        }
    }
}

TEST(QuietTicksRun, TheSaverWakesOnceASecond) {
    const SaverRun counted = runSaver(Case{"the saver's clock", nullptr, {}}, false);
    // The clock at the first tick of each second, the date line's poll after
    // the change of second with it.
    EXPECT_LE(counted.wakeUps, kHour / 1000 + 10);
}

TEST(QuietTicksRun, AfterTheWallClockIsSetTheNextTickShowsTheNewTime) {
    // The next due tick reads the time that was set: at most one clock
    // interval later the clock has fired its change events for it.
    const SaverRun counted = runSaver(Case{"set forward", nullptr, {wallClock(700'140, 3'660'250)}}, false);
    const auto changed = std::find_if(counted.log.begin(), counted.log.end(), [](const std::string& line) {
        return line.find("OnChangeHour 2:") != std::string::npos;
    });
    ASSERT_NE(changed, counted.log.end());
    EXPECT_EQ(changed->substr(0, changed->find(' ')), "700200");
}

}  // namespace
}  // namespace hl
