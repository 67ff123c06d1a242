// The Linux message loop's timers: order, catching up after a late wake-up,
// and timers changed from inside a tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/timers/timer_queue.h"

namespace hl {
namespace {

using namespace std::chrono_literals;
using Clock = TimerQueue::Clock;

class TimerQueueTest : public ::testing::Test {
protected:
    const Clock::time_point t0 = Clock::time_point{} + 1h;
    TimerQueue timers;
    std::vector<std::string> fired;

    TimerId startNamed(const char* name, unsigned ms) {
        return timers.start(ms, [this, name] { fired.push_back(name); }, t0);
    }
    void fireAll(Clock::time_point now) {
        while (timers.fireDue(now)) {
        }
    }
};

TEST_F(TimerQueueTest, FiresTheEarliestDeadlineFirstAndOnlyWhenDue) {
    startNamed("slow", 500);
    startNamed("fast", 100);
    EXPECT_EQ(timers.nextWake(), t0 + 100ms);
    EXPECT_FALSE(timers.fireDue(t0 + 99ms));
    fireAll(t0 + 500ms);
    // Each fires once: a timer found late does not catch up on missed ticks.
    EXPECT_EQ(fired, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(timers.nextWake(), t0 + 600ms);
}

TEST_F(TimerQueueTest, TimersShareWakeUpsRunningAtMostAQuarterPeriodLate) {
    // A 100 ms timer beside a 500 ms one started a little later: the slow
    // one never needs a wake-up of its own, and neither runs more than a
    // quarter of its period after its deadline.
    for (const auto offset : {5ms, 30ms, 90ms}) {
        SCOPED_TRACE(offset.count());
        TimerQueue queue;
        std::vector<Clock::duration> fastLate, slowLate;
        Clock::time_point now = t0;
        int fastTicks = 0, slowTicks = 0;
        queue.start(100, [&] { fastLate.push_back(now - (t0 + ++fastTicks * 100ms)); }, t0);
        queue.start(500, [&] { slowLate.push_back(now - (t0 + offset + ++slowTicks * 500ms)); }, t0 + offset);
        int wakeUps = 0;
        while (now < t0 + 2s) {
            now = *queue.nextWake();
            ++wakeUps;
            while (queue.fireDue(now)) {
            }
        }
        EXPECT_EQ(wakeUps, fastTicks);
        EXPECT_GE(slowTicks, 3);
        for (const auto late : fastLate) EXPECT_LE(late, 25ms);
        for (const auto late : slowLate) EXPECT_LE(late, 125ms);
    }
}

TEST_F(TimerQueueTest, ALateTimerFiresOnceAndKeepsItsPhase) {
    startNamed("tick", 100);
    fireAll(t0 + 1050ms);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(timers.nextWake(), t0 + 1100ms);
}

TEST_F(TimerQueueTest, TicksLetPassAreCountedWithoutAWakeUpAndTheWallClockEndsTheLettingPass) {
    const TimerId id = startNamed("tick", 100);
    fireAll(t0 + 100ms);
    timers.skip(id, 8, t0 + 130ms);
    EXPECT_EQ(timers.nextWake(), t0 + 1000ms);
    fireAll(t0 + 999ms);
    EXPECT_EQ(fired.size(), 1u);
    fireAll(t0 + 1003ms);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(timers.takeSkipped(id, t0 + 1003ms), 8u);
    EXPECT_EQ(timers.takeSkipped(id, t0 + 1003ms), 0u);
    // Set the wall clock in the middle of a letting pass: the ticks let
    // pass so far are counted, the next due one wakes the loop.
    timers.skip(id, 100, t0 + 1010ms);
    timers.endSkips(t0 + 1350ms);
    EXPECT_EQ(timers.nextWake(), t0 + 1400ms);
    fireAll(t0 + 1400ms);
    EXPECT_EQ(timers.takeSkipped(id, t0 + 1400ms), 3u);
}

TEST_F(TimerQueueTest, ThePollTimeoutIsTheWakeUpRoundedUpAndAtMostAMinute) {
    EXPECT_EQ(timers.pollTimeoutMs(t0), -1);
    startNamed("tick", 100);
    EXPECT_EQ(timers.pollTimeoutMs(t0), 100);
    EXPECT_EQ(timers.pollTimeoutMs(t0 + 99500us), 1);
    EXPECT_EQ(timers.pollTimeoutMs(t0 + 150ms), 0);
    TimerQueue slow;
    slow.start(3'600'000, [] {}, t0);
    EXPECT_EQ(slow.pollTimeoutMs(t0), 60'000);
}

TEST_F(TimerQueueTest, AnOnTimeTimerKeepsItsPhase) {
    startNamed("tick", 100);
    fireAll(t0 + 130ms);
    EXPECT_EQ(timers.nextWake(), t0 + 200ms);
}

TEST_F(TimerQueueTest, ATickMayStopItsOwnTimerAndStartAnother) {
    TimerId self = 0;
    self = timers.start(
        100,
        [&] {
            fired.push_back("once");
            timers.stop(self);
            timers.start(50, [&] { fired.push_back("next"); }, t0 + 100ms);
        },
        t0);
    fireAll(t0 + 100ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"once"}));
    fireAll(t0 + 150ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"once", "next"}));
}


// A timer set anew in a tick keeps the phase that tick was due on, however
// late it ran (a busy start-up); one started outside a tick counts from now.
TEST_F(TimerQueueTest, ATimerStartedByALateTickCountsFromTheTicksDeadline) {
    TimerId self = 0;
    self = timers.start(
        100,
        [&] {
            timers.stop(self);
            timers.start(500, [&] { fired.push_back("phased"); }, t0 + 140ms);
        },
        t0);
    fireAll(t0 + 140ms);
    EXPECT_EQ(timers.nextWake(), t0 + 600ms) << "counted from the deadline at 100 ms, not from 140 ms";
    timers.start(200, [&] { fired.push_back("outside"); }, t0 + 150ms);
    EXPECT_EQ(timers.nextWake(), t0 + 350ms);
    fireAll(t0 + 600ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"outside", "phased"}));
}
TEST_F(TimerQueueTest, IdsAreDistinctAndNeverZeroAndStoppedTimersStaySilent) {
    const TimerId a = startNamed("a", 10);
    const TimerId b = startNamed("b", 10);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    timers.stop(a);
    timers.stop(b);
    EXPECT_FALSE(timers.nextWake().has_value());
    EXPECT_FALSE(timers.fireDue(t0 + 1s));
}

TEST_F(TimerQueueTest, IntervalsBelowTenMillisecondsAreRaisedToTen) {
    startNamed("zero", 0);
    EXPECT_EQ(timers.nextWake(), t0 + 10ms);
}

}  // namespace
}  // namespace hl
