// The saver on a real X server: it covers the screen, hides the pointer and
// closes on the input that should close it, and only on that.
#include <X11/keysym.h>

#include "tests/e2e_x11/x11_fixture.h"

namespace hl::e2e {
namespace {

constexpr Rgb kGround{255, 234, 245};

// Points of the saver's ground that no control covers on a 1280 x 1024
// screen: the strip above the date line, the strip below it, beside the
// clock panel on both sides.
constexpr struct {
    int x, y;
} kGroundPoints[] = {{0, 0}, {1279, 0}, {640, 10}, {1279, 70}, {0, 87}, {100, 400}, {1200, 500}, {1279, 932}};

class SaverTest : public X11Fixture {
protected:
    /// Starts the saver with the pointer at rest on the ground and
    /// waits (five seconds at most: the machine may be busy) until its
    /// window covers the whole screen.
    void startSaver() {
        client().moveTo({60, 60});
        m_run = startProgram({"/s"});
        const bool covered = waitUntil(
            [this] {
                const auto& mapped = client().mappedWindows();
                if (mapped.empty()) return false;
                if (client().bounds(mapped.front()) != Rect{0, 0, kScreenWidth, kScreenHeight}) return false;
                for (const auto& p : kGroundPoints) {
                    if (client().pixel({p.x, p.y}) != kGround) return false;
                }
                return true;
            },
            5s);
        ASSERT_TRUE(covered) << "the saver did not cover the screen in its ground colour within five seconds";
    }

    ChildProcess& run() { return *m_run; }

    void expectStillOpen(const char* after) {
        settle();
        EXPECT_TRUE(run().running()) << "the saver closed after " << after;
    }

    void expectClosed(const char* after) {
        const std::optional<int> code = run().wait(1000);
        ASSERT_TRUE(code.has_value()) << "the saver did not close within a second after " << after;
        EXPECT_EQ(*code, 0);
    }

private:
    std::unique_ptr<ChildProcess> m_run;
};

TEST_F(SaverTest, HidesThePointerAndClosesOnAMoveOfThreeOnBothAxes) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    EXPECT_TRUE(client().cursorHidden()) << "the pointer shows over the saver";

    // On the ground left of the clock panel, which ignores the pointer.
    client().moveTo({100, 300});
    expectStillOpen("the first movement, which only records the reference point");
    client().moveTo({102, 310});
    expectStillOpen("a move of 2 right and 10 down");
    client().moveTo({103, 303});
    expectClosed("a move of 3 right and 3 down from the reference point");

    EXPECT_TRUE(waitUntil([this] { return !client().cursorHidden(); }, 5s))
        << "the pointer stays hidden after the saver ended";
}

TEST_F(SaverTest, KeyPressCloses) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    client().keys({XK_a});
    expectClosed("a key press");
}

TEST_F(SaverTest, TabAndTheWheelLeaveItOpenARightButtonPressCloses) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    client().keys({XK_Tab});
    expectStillOpen("Tab");
    for (unsigned wheelButton : {4u, 5u, 6u, 7u}) client().click(wheelButton);
    expectStillOpen("turning the wheel");
    client().press(Button3);
    expectClosed("a right-button press");
    client().release(Button3);
}

TEST_F(SaverTest, ThePointerPressedOnTheClockStaysWithItUntilReleased) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    client().moveTo({100, 300});
    expectStillOpen("the first movement, which only records the reference point");
    client().moveTo({640, 500});
    client().press(Button1);
    expectStillOpen("a press on the clock");
    client().moveTo({150, 350});
    expectStillOpen("a move over the ground with the button held since the press on the clock");
    client().release(Button1);
    expectStillOpen("the release, which the clock takes");
    client().moveTo({160, 360});
    expectClosed("a move over the ground after the release");
}

// The saver window and the clock's child windows draw into the window's
// own memory; what changed goes through one staging area of 2 MiB shared
// with the server, far smaller than the screen.
TEST_F(SaverTest, SharesOnlyItsStagingAreaWithTheServer) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    settle();
    EXPECT_EQ(sharedBlocksOf(run().pid()), (std::vector<long>{2L << 20}));
}

TEST_F(SaverTest, StaysAboveAWindowMappedLaterAndShowsItsPictureAgain) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    client().mapBlackWindow(Rect{0, 0, 300, 200});
    EXPECT_TRUE(waitUntil([this] { return client().pixel({10, 10}) == kGround && client().pixel({100, 150}) == kGround; },
                          5s))
        << "a window mapped over the saver stays above it";
    EXPECT_TRUE(run().running());
}

}  // namespace
}  // namespace hl::e2e
