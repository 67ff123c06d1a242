/*
 * Runs a status pane that shows the time, and the timer list behind it, on a headless platform
 * whose clock moves only when a test advances it. Setting a format writes the caption at once;
 * after that, polls read the clock again and draw only when the text differs. The fixture records
 * drawing operations, so a test flushes pending paints, clears the log, advances the time and then
 * looks at what was drawn. Polling panes share one list, which holds the interval and the active
 * flag for them together.
 */
#include "status/clock_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status/polling_list.h"
#include "status/register_classes.h"
#include "tests/status/pane_fixture.h"
#include "tests/support/recording_surface.h"
#include "tests/support/test_printers.h"

namespace hl::test {
namespace {

// The start falls on a whole second, so with polls 500 ms apart the first one still sees second 09
// and the second one sees 10.
HeadlessOptions at130509() {
    HeadlessOptions options;
    options.start = SystemTime{2004, 5, 4, 13, 5, 9, 0};
    return options;
}

class ClockStatusTest : public RecordingPaneFixture {
protected:
    ClockStatusTest() : RecordingPaneFixture(at130509()) {}

    // The pane is created before its format is set, so SetFormat has a window to draw in.
    // Processing the pending work here gets the first paint over with, and a log cleared
    // afterwards holds only what polls or later changes draw.
    TClockStatus* clock(const std::string& format, int top = 0) {
        auto* c = pane<TClockStatus>(Rect::fromBounds(0, top, 150, 20));
        c->SetFormat(format);
        platform.processPending();
        return c;
    }

    // Everything drawn since the log was last cleared, clip settings left out.
    std::vector<RecordedOp> drawn() {
        std::vector<RecordedOp> ops;
        for (const RecordedOp& op : log().ops())
            if (op.kind != OpKind::SetClip) ops.push_back(op);
        return ops;
    }
};

TEST_F(ClockStatusTest, APollThatFindsTheSameTextDrawsNothing) {
    TClockStatus* c = clock("hh:nn:ss");
    EXPECT_EQ(c->Caption(), "13:05:09");
    int polls = 0;
    // The handler counts polls even when they draw nothing, which proves that the empty log below
    // comes from an unchanged text and not from a timer that did not run.
    c->OnTimerExpired = [&](TComponent*) { ++polls; };
    log().clear();
    platform.advance(500);  // 13:05:09.5
    EXPECT_EQ(polls, 1);
    EXPECT_TRUE(drawn().empty());

    platform.advance(500);  // 13:05:10: only the caption rectangle, at once
    EXPECT_EQ(c->Caption(), "13:05:10");
    std::vector<RecordedOp> ops = drawn();
    // One operation is the whole update: a text call with a brush covers the old characters
    // itself, so no separate fill comes first.
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, OpKind::Text);
    EXPECT_EQ(ops[0].text, "13:05:10");
    EXPECT_EQ(ops[0].rect, c->CaptionBounds());
    EXPECT_TRUE(ops[0].brush.has_value()) << "opaque over the old text";
}

TEST_F(ClockStatusTest, EmptyFormatWritesTheShortDateAndTheLongTime) {
    TClockStatus* c = clock("");
    EXPECT_EQ(c->Caption(), "") << "the format did not change: no text until the first poll";
    platform.advance(500);
    EXPECT_EQ(c->Caption(), "5/4/04 1:05:09 pm");
    // The format really changes here, so the caption follows without waiting for a poll.
    c->SetFormat("dddd");
    EXPECT_EQ(c->Caption(), "Tuesday");
}

TEST_F(ClockStatusTest, GetDateTimeHandlerMayReplaceTheTime) {
    TClockStatus* c = clock("hh:nn:ss");
    // The handler gets the time by reference, and what it leaves there is what is formatted:
    // 09:08:07 although the platform's clock is in second 13:05:09.
    c->OnGetDateTime = [](TComponent*, TDateTime& t) { t = encodeDateTime(SystemTime{2005, 1, 2, 9, 8, 7, 0}); };
    platform.advance(500);
    EXPECT_EQ(c->Caption(), "09:08:07");
    log().clear();
    // Ten polls at 500 ms, each given the same replaced time.
    platform.advance(5000);
    EXPECT_TRUE(drawn().empty()) << "a frozen time draws nothing more";
}

TEST_F(ClockStatusTest, WindowPaintsDrawTheLastText) {
    TClockStatus* c = clock("hh:nn:ss");
    c->Hide();
    // Six intervals pass while the pane is hidden. The clock reaches 13:05:12, but the caption
    // keeps the text from before.
    platform.advance(3000);
    EXPECT_EQ(c->Caption(), "13:05:09") << "a hidden pane is not polled";
    log().clear();
    // Showing the pane paints the stored caption and does not read the clock, so the old 13:05:09
    // appears until the next poll, at 13:05:12.5, brings it up to date.
    c->Show();
    platform.processPending();
    std::vector<RecordedOp> text = log().ops(OpKind::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, "13:05:09");
    platform.advance(500);
    EXPECT_EQ(c->Caption(), "13:05:12");
}

TEST_F(ClockStatusTest, ANewLocaleIsTakenWhenThePlatformAnnouncesIt) {
    TClockStatus* c = clock("mmmm dddd");
    EXPECT_EQ(c->Caption(), "May Tuesday");
    LocaleSettings german;
    // Both name tables count from 0, with January and Sunday first, so 4 is May and 2 is Tuesday.
    german.longMonthNames[4] = "Mai";
    german.longDayNames[2] = "Dienstag";
    platform.changeLocale(german);
    // The caption is checked only after a poll has written the text again with the new names.
    platform.advance(500);
    EXPECT_EQ(c->Caption(), "Mai Dienstag");
}

TEST_F(ClockStatusTest, FormatWithoutAWindowOnlyStoresTheText) {
    auto* c = new TClockStatus(form);  // no parent: nothing to draw on
    c->SetFormat("yyyy");
    EXPECT_EQ(c->Caption(), "2004");
    EXPECT_EQ(c->Width(), 150);
}

TEST_F(ClockStatusTest, ReadFromADefinitionItFormatsAndTakesItsFontColour) {
    // The reader creates objects by class name, so TClockStatus has to be registered before the
    // definition is read.
    registerStatusClasses(app.Classes());
    form->ReadDefinition(
        "object F: TForm\n"
        "  object ClockStatus1: TClockStatus\n"
        "    Left = 0\n    Top = 19\n    Width = 792\n    Height = 32\n"
        "    Color = 12615935\n    FlatColor = clWhite\n"
        "    Font.Color = clWhite\n    Font.Height = -19\n    Font.Name = 'Verdana'\n"
        "    ParentColor = False\n    ParentFont = False\n"
        "    Alignment = taCenter\n"
        "    Format = 'mmmm . dd . yyyy        dddd       hh:nn:ss am/pm'\n"
        "  end\n"
        "end\n",
        "clock.def");
    auto* c = dynamic_cast<TClockStatus*>(form->FindComponent("ClockStatus1"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Caption(), "May . 04 . 2004        Tuesday       01:05:09 pm");
    EXPECT_EQ(c->CurrentTextColor(), clWhite);
    EXPECT_EQ(c->FillColor(), 12615935);
    EXPECT_EQ(c->Alignment(), taCenter);
    EXPECT_EQ(c->FlatColor(), clWhite);
    // The definition sets neither the frame style nor the two polling values, so these last three
    // checks pin down what a pane has without them.
    EXPECT_EQ(c->FrameStyle(), fsFlat);
    EXPECT_TRUE(c->Active());
    EXPECT_EQ(c->Interval(), 500);
}

// Takes over the clock's fixture for its platform and start time; the panes here are plain polling
// ones without a format.
class PollingTest : public ClockStatusTest {};

TEST_F(PollingTest, VisiblePanesArePolledInCreationOrder) {
    std::vector<std::string> polled;
    auto* a = pane<TPollingStatus>(Rect::fromBounds(0, 0, 50, 20));
    auto* b = pane<TPollingStatus>(Rect::fromBounds(0, 20, 50, 20));
    auto* c = pane<TPollingStatus>(Rect::fromBounds(0, 40, 50, 20));
    a->OnTimerExpired = [&](TComponent*) { polled.push_back("a"); };
    b->OnTimerExpired = [&](TComponent*) { polled.push_back("b"); };
    c->OnTimerExpired = [&](TComponent*) { polled.push_back("c"); };
    b->Hide();
    // Two rounds at the default 500 ms. The hidden pane is skipped in both, and the other two keep
    // their order.
    platform.advance(1000);
    EXPECT_EQ(polled, (std::vector<std::string>{"a", "c", "a", "c"}));
}

TEST_F(PollingTest, ActiveAndIntervalAreSharedAndStopThePolls) {
    int polls = 0;
    auto* a = pane<TPollingStatus>(Rect::fromBounds(0, 0, 50, 20));
    auto* b = pane<TPollingStatus>(Rect::fromBounds(0, 20, 50, 20));
    b->OnTimerExpired = [&](TComponent*) { ++polls; };
    // Set through one pane and read through the other: 1000 ms at 100 ms gives the 10 polls
    // counted on b.
    a->SetInterval(100);
    EXPECT_EQ(b->Interval(), 100);
    platform.advance(1000);
    EXPECT_EQ(polls, 10);

    // Zero stops the timer but leaves the active flag alone, so a positive interval is enough to
    // start the polls again.
    a->SetInterval(0);
    platform.advance(1000);
    EXPECT_EQ(polls, 10) << "an interval of 0 stops the polls";
    EXPECT_TRUE(b->Active());

    a->SetInterval(200);
    b->SetActive(false);
    EXPECT_FALSE(a->Active());
    platform.advance(1000);
    EXPECT_EQ(polls, 10);
    // The interval of 200 set before the stop is still in force, so 1000 ms adds 5 polls to the
    // 10.
    a->SetActive(true);
    platform.advance(1000);
    EXPECT_EQ(polls, 15);
}

TEST_F(PollingTest, ANewListAfterTheLastPaneStartsActiveAt500) {
    auto* a = pane<TPollingStatus>(Rect::fromBounds(0, 0, 50, 20));
    a->SetInterval(100);
    a->SetActive(false);
    // Freeing the last pane also ends the shared list, and the interval of 100 and the inactive
    // flag go with it. The next pane starts a new list with the defaults.
    a->Free();
    EXPECT_EQ(TPollingList::Instance(), nullptr);
    int polls = 0;
    auto* b = pane<TPollingStatus>(Rect::fromBounds(0, 0, 50, 20));
    b->OnTimerExpired = [&](TComponent*) { ++polls; };
    EXPECT_TRUE(b->Active());
    EXPECT_EQ(b->Interval(), 500);
    // Stops one millisecond short of the interval to show that the first poll comes after a full
    // 500 ms, not on creation.
    platform.advance(499);
    EXPECT_EQ(polls, 0);
    platform.advance(1);
    EXPECT_EQ(polls, 1);
}

}  // namespace
}  // namespace hl::test
