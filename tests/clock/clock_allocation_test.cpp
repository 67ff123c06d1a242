// A tick allocates nothing: it runs ten times a second for as long as the saver shows.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/headless/headless_platform.h"
#include "tests/clock/saver_clock.h"
#include "ui/application.h"
#include "ui/timer.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

// Counts the allocations made while `counting` is set, for this test program.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace hl {
namespace {

TEST(ClockAllocationTest, TicksAllocateNothing) {
    for (bool secJump : {false, true}) {
        HeadlessPlatform platform;
        TApplication app(platform);
        auto* clock = new TAnalogClock(&app);
        configureSaverClock(*clock);
        clock->SetSecJump(secJump);
        clock->HandleNeeded();
        clock->window().show();
        platform.processPending();
        platform.advance(6000);  // every hand drawn and repositioned once
        allocations = 0;
        counting = true;
        for (int i = 0; i < 60; ++i) clock->TimerTick(clock->timer());  // hands repositioned on the way
        counting = false;
        EXPECT_EQ(allocations, 0) << (secJump ? "jumping" : "sweeping");
    }
}

}  // namespace
}  // namespace hl
