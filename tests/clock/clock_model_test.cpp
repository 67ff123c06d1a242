// The clock's settings, setters, time source, events and frozen mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clock/register_classes.h"
#include "tests/clock/clock_rig.h"
#include "ui/custom_panel.h"
#include "ui/definition_error.h"
#include "ui/definition_reader.h"
#include "ui/form.h"
#include "ui/properties.h"
#include "ui/timer.h"

namespace hl {
namespace {

// Exercises TAnalogClock on a virtual clock: its starting values, its published properties, what
// its setters set off, the order of its time events and its frozen mode. ClockRig's surface()
// makes and paints the window on first use, and its advance() clears the drawing log before moving
// time, so what the log then holds was caused by that step. The tests that load definitions build
// their own application and register the clock's classes before reading. Expected times follow
// from the start time plus the milliseconds advanced and any offset in minutes.
TEST(ClockModelTest, FreshClock) {
    ClockRig rig;
    const TAnalogClock& c = *rig.clock;
    EXPECT_EQ(c.Width(), 137);
    EXPECT_EQ(c.Height(), 137);
    EXPECT_EQ(c.Color(), clBtnFace);
    EXPECT_EQ(c.BevelInner(), bvRaised);
    EXPECT_EQ(c.BevelOuter(), bvLowered);
    EXPECT_EQ(c.BevelWidth(), 1);
    EXPECT_EQ(c.Caption(), " ");
    EXPECT_TRUE(c.SpiderClock());
    EXPECT_EQ(c.CenterSize(), 5);
    EXPECT_EQ(c.CenterCol(), clBlack);
    EXPECT_TRUE(c.Seconds());
    EXPECT_FALSE(c.SecJump());
    EXPECT_TRUE(c.ClockEnabled());
    EXPECT_EQ(c.timer()->Interval(), 100u);
    EXPECT_TRUE(c.timer()->Enabled());
    EXPECT_EQ(c.timer()->Owner(), &c);
    EXPECT_EQ(c.layout(), FaceLayout{}) << "no geometry before the face is first laid out";
}

// A declared default and the value a new clock holds are separate things. isDefault compares the
// live value with the declared one, so SpiderClock, true on a fresh clock, is not at its default.
// StorageDefaultsLeaveFreshValuesInForce covers the loading side.
TEST(ClockModelTest, DeclaredDefaultsDifferFromFreshValuesForThreeProperties) {
    ClockRig rig;
    const ClassInfo& info = TAnalogClock::StaticClassInfo();
    const std::vector<std::string> own{
        "Date", "ClockEnabled", "TimeOffset", "SpiderClock", "SecJump", "Seconds", "MinMarks", "HrStyle",
        "MinStyle", "HrMarks", "HrSize", "MinSize", "MinFontSize", "ColorHr", "ColorHrIn", "ColorMin",
        "ColorMinIn", "ColorHandHr", "ColorHandMin", "ColorHandSec", "WidthHandSec", "WidthHandMin",
        "WidthHandHr", "WidthHr", "WidthMin", "CenterSize", "CenterCol"};
    for (const std::string& name : own) {
        const PropertyInfo* p = info.findProperty(name);
        ASSERT_NE(p, nullptr) << name;
        ASSERT_TRUE(p->hasDefault) << name;
        const bool differs = name == "SpiderClock" || name == "CenterSize" || name == "CenterCol";
        EXPECT_EQ(p->isDefault(*rig.clock), !differs) << name;
    }
    ASSERT_NE(info.findProperty("TimeSet"), nullptr);
    EXPECT_FALSE(info.findProperty("TimeSet")->hasDefault) << "TimeSet is always stored";
    for (const char* event : {"OnChangeSec", "OnChangeMin", "OnChangeHour", "OnSameTime", "OnResize", "OnClick"})
        EXPECT_NE(info.findProperty(event), nullptr) << event;
}

// A repaint request shows as a paint served by the next processPending.
TEST(ClockModelTest, PublishesExactlyItsPropertyList) {
    std::vector<std::string> published;
    // Both lists are sorted, so declaration order is free, while a missing, extra or repeated name
    // still breaks the equality of the vectors.
    for (const PropertyInfo* p : TAnalogClock::StaticClassInfo().properties()) published.push_back(p->name);
    std::sort(published.begin(), published.end());
    std::vector<std::string> expected{
        // every component and control
        "Name", "Tag", "Left", "Top", "Width", "Height",
        // the panel's, with values of the clock's own
        "Color", "BevelInner", "BevelOuter", "BevelWidth",
        // republished
        "Align", "Cursor", "DragCursor", "DragMode", "ParentColor", "Font", "ParentFont", "ParentShowHint",
        "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop",
        "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize",
        "OnStartDrag",
        // its own
        "Date", "ClockEnabled", "TimeSet", "TimeOffset", "SpiderClock", "SecJump", "Seconds", "MinMarks",
        "HrStyle", "MinStyle", "HrMarks", "HrSize", "MinSize", "MinFontSize", "ColorHr", "ColorHrIn", "ColorMin",
        "ColorMinIn", "ColorHandHr", "ColorHandMin", "ColorHandSec", "WidthHandSec", "WidthHandMin",
        "WidthHandHr", "WidthHr", "WidthMin", "CenterSize", "CenterCol", "OnChangeSec", "OnChangeMin",
        "OnChangeHour", "OnSameTime"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(published, expected);
}

TEST(ClockModelTest, StoresTheRepublishedSettingsAndRejectsACaption) {
    HeadlessPlatform platform;
    TApplication app(platform);
    registerClockClasses(app.Classes());
    auto* form = new TForm(&app);
    DefinitionReader(app.Classes())
        .read(*form,
              "object Form1: TForm\n"
              "  object AnalogClock1: TAnalogClock\n"
              "    Cursor = crHandPoint\n    DragCursor = -3\n    DragMode = dmAutomatic\n"
              "    ParentShowHint = False\n    PopupMenu = PopupMenu1\n    ShowHint = True\n"
              "    TimeSet = 0\n"
              "  end\nend\n",
              "c.def");
    auto* clock = dynamic_cast<TAnalogClock*>(form->FindComponent("AnalogClock1"));
    ASSERT_NE(clock, nullptr);
    // The definition names this cursor, crHandPoint, and the setting holds its number, -21.
    // DragCursor was written as a number and comes through as it stands.
    EXPECT_EQ(clock->Cursor(), -21);
    EXPECT_EQ(clock->DragCursor(), -3);
    EXPECT_EQ(clock->DragMode(), dmAutomatic);
    EXPECT_FALSE(clock->ParentShowHint());
    EXPECT_EQ(clock->PopupMenu(), "PopupMenu1");
    EXPECT_TRUE(clock->ShowHint());
    EXPECT_EQ(clock->Caption(), " ");

    auto* other = new TForm(&app);
    try {
        DefinitionReader(app.Classes())
            .read(*other, "object Form2: TForm\n  object AnalogClock2: TAnalogClock\n    Caption = 'x'\n  end\nend\n",
                  "c.def");
        ADD_FAILURE() << "a caption was accepted";
    } catch (const DefinitionError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.name(), "AnalogClock2.Caption");
    }
    other->Free();
}

TEST(ClockModelTest, SettersNeverCompare) {
    ClockRig rig;
    TAnalogClock& c = *rig.clock;
    rig.surface();
    rig.platform.processPending();
    struct Case {
        const char* name;
        std::function<void()> set;
        // Whether the set leads to a repaint of the face. The true rows assign the value already
        // held, so a setter that skipped equal values would fail there. CenterSize goes from 5 to
        // 9 and CenterCol from black to white, and both still expect no fill.
        bool repaints;
    } cases[] = {
        {"HrSize", [&] { c.SetHrSize(c.HrSize()); }, true},
        {"ColorHandSec", [&] { c.SetColorHandSec(c.ColorHandSec()); }, true},
        {"WidthMin", [&] { c.SetWidthMin(c.WidthMin()); }, true},
        {"SpiderClock", [&] { c.SetSpiderClock(c.SpiderClock()); }, true},
        {"HrMarks", [&] { c.SetHrMarks(c.HrMarks()); }, true},
        {"Date", [&] { c.SetDate(c.Date()); }, true},
        {"SecJump", [&] { c.SetSecJump(true); }, false},
        {"Seconds", [&] { c.SetSeconds(c.Seconds()); }, false},
        {"CenterSize", [&] { c.SetCenterSize(9); }, false},
        {"CenterCol", [&] { c.SetCenterCol(clWhite); }, false},
    };
    for (const Case& k : cases) {
        rig.surface().clear();
        k.set();
        rig.platform.processPending();
        EXPECT_EQ(!rig.surface().ops(OpKind::FillRect).empty(), k.repaints) << k.name;
    }
}

TEST(ClockModelTest, TimeSetterRunsATickThatRepositionsAllHands) {
    ClockRig rig;
    rig.surface();
    rig.advance(100);  // the hands are in place, RefreshCount low
    rig.surface().clear();
    // Assigns the time already held. The drawing is read with no processPending or advance in
    // between, so the strokes must be made inside the setter itself.
    rig.clock->SetTimeSet(rig.clock->TimeSet());
    // Each hand is a front and a tail segment, so three hands erased in the face colour give 2 x 3
    // = 6. Strokes in the hands' own colours are left out by the pen filter.
    const std::vector<RecordedOp> ops = rig.surface().drawing();
    // Second hand erased; hour and minute hands erased and drawn anew.
    EXPECT_EQ(segments(ops, rig.clock->resolve(rig.clock->Color())).size(), 2u * 3u);
}

TEST(ClockModelTest, TimeOffsetWrapsAcrossMidnight) {
    ClockRig rig(SystemTime{2004, 5, 4, 0, 30, 0, 0});
    std::vector<std::string> seen;
    rig.clock->OnChangeSec = [&](TComponent*, int h, int m, int s) {
        seen.push_back(std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s));
    };
    rig.surface();
    // 00:30 less 90 minutes is 60 minutes before midnight, which has to wrap to 23:00. The first
    // advance ends at 00:30:00.100, still in second 0, and reports nothing; the second ends at
    // 00:30:01.100 and reports 23:0:1.
    rig.clock->SetTimeOffset(-90);
    rig.advance(100);
    rig.advance(1000);
    EXPECT_EQ(seen, (std::vector<std::string>{"23:0:1"}));
}

// Records the events a clock fires, with the drawing done when each fired.
struct EventLog {
    // The handlers refer to this log and to the rig, so both must outlive the last tick that can
    // fire them. They also call rig.surface(), which makes and paints the window if the clock has
    // none yet.
    explicit EventLog(ClockRig& rig) {
        TAnalogClock& c = *rig.clock;
        auto time = [&rig, this](const char* name) {
            return [&rig, this, name](TComponent* sender, int h, int m, int s) {
                EXPECT_EQ(sender, rig.clock);
                events.push_back(std::string(name) + " " + std::to_string(h) + ":" + std::to_string(m) + ":" +
                                 std::to_string(s));
                // Counts the drawing operations since the log was last cleared, so zero means that
                // nothing was drawn earlier in that advance.
                drawnBefore.push_back(rig.surface().drawing().size());
            };
        };
        c.OnChangeSec = time("sec");
        c.OnChangeMin = time("min");
        c.OnChangeHour = time("hour");
        c.OnSameTime = [&rig, this](TComponent* sender) {
            EXPECT_EQ(sender, rig.clock);
            events.push_back("same");
            drawnBefore.push_back(rig.surface().drawing().size());
        };
    }
    std::vector<std::string> events;
    std::vector<std::size_t> drawnBefore;
};

TEST(ClockModelTest, EventsFireInOrderBeforeAnythingIsDrawn) {
    ClockRig rig(SystemTime{2004, 5, 4, 1, 59, 59, 950});
    // Set before the log is attached, since the setter runs a tick of its own whose events are not
    // part of the expected list. The 1999 date shows that OnSameTime goes by the time of day.
    rig.clock->SetTimeSet(encodeDateTime(SystemTime{1999, 1, 1, 2, 0, 0, 0}));
    rig.surface();
    EventLog log(rig);
    // Moves 01:59:59.950 to 02:00:00.050, so second, minute and hour change in one tick and the
    // time of day meets TimeSet.
    rig.advance(100);
    EXPECT_EQ(log.events, (std::vector<std::string>{"sec 2:0:0", "same", "min 2:0:0", "hour 2:0:0"}));
    EXPECT_EQ(log.drawnBefore, (std::vector<std::size_t>{0, 0, 0, 0}));
    // Eight more ticks end at 02:00:00.850, inside the same second.
    rig.advance(800);
    EXPECT_EQ(log.events.size(), 4u) << "at most once per shown second";
}

TEST(ClockModelTest, HourChangeIsOnlyComparedWithAMinuteChange) {
    ClockRig rig(SystemTime{2004, 5, 4, 1, 44, 58, 0});
    EventLog log(rig);
    rig.clock->SetTimeOffset(60);
    // With the offset of 60, 01:44:59 shows as 2:44:59. The shown hour has already gone from 1 to
    // 2, yet no hour event comes, because the minute is still 44.
    rig.platform.advance(1000);
    EXPECT_EQ(log.events, (std::vector<std::string>{"sec 2:44:59"}));
    // At 2:45:00 the minute changes and the hour is compared along with it, so the change caused
    // by the offset is reported 45 minutes into the hour.
    rig.platform.advance(1000);
    EXPECT_EQ(log.events, (std::vector<std::string>{"sec 2:44:59", "sec 2:45:0", "min 2:45:0", "hour 2:45:0"}));
}

TEST(ClockModelTest, SameTimeFiresOnceADayWhateverTheDate) {
    // No window: the ticks draw nowhere, which keeps a day of them quick.
    HeadlessOptions options;
    options.start = SystemTime{2004, 5, 4, 7, 14, 59, 0};
    HeadlessPlatform platform(options);
    TApplication app(platform);
    auto* clock = new TAnalogClock(&app);
    clock->SetSecJump(true);
    clock->SetTimeSet(encodeDateTime(SystemTime{1987, 11, 30, 7, 15, 0, 0}));
    std::vector<std::string> fired;
    // Keeps just the second event at 07:15:00, enough to show that OnChangeSec comes before
    // OnSameTime.
    clock->OnChangeSec = [&](TComponent*, int h, int m, int s) {
        if (h == 7 && m == 15 && s == 0) fired.push_back("sec");
    };
    clock->OnSameTime = [&](TComponent*) { fired.push_back("same"); };
    platform.advance(3000);
    EXPECT_EQ(fired, (std::vector<std::string>{"sec", "same"}));
    // A day is 86,400,000 ms, which leads from 07:15:02 to 07:15:02 of the next day and passes
    // 07:15:00 once.
    platform.advance(24 * 3600 * 1000);
    EXPECT_EQ(fired, (std::vector<std::string>{"sec", "same", "sec", "same"}));
}

TEST(ClockModelTest, FrozenClockFiresNothingAndStopsItsTimer) {
    ClockRig rig(SystemTime{2004, 5, 4, 10, 20, 30, 400});
    // A colour of its own lets the hour hand's lines be picked out of the drawing by pen below.
    rig.clock->SetColorHandHr(RGB(200, 0, 0));
    EventLog log(rig);
    rig.surface();
    rig.clock->SetClockEnabled(false);
    EXPECT_FALSE(rig.clock->timer()->Enabled());
    // Freezing copies the current time, milliseconds included, into TimeSet, so the shown time
    // stops where it was.
    EXPECT_EQ(rig.clock->TimeSet(), encodeDateTime(SystemTime{2004, 5, 4, 10, 20, 30, 400}));
    rig.clock->SetTimeOffset(95);
    rig.clock->SetTimeSet(encodeDateTime(SystemTime{2004, 5, 4, 3, 0, 0, 0}));
    EXPECT_TRUE(rig.advance(5000).empty()) << "no tick runs while frozen";
    EXPECT_TRUE(log.events.empty());

    // The hands show TimeSet plus the offset, 04:35:00.
    rig.surface().clear();
    // The timer is off, so the hands have to come from DrawFace itself.
    rig.clock->DrawFace();
    const FaceLayout& f = rig.clock->layout();
    const std::vector<LineSegment> hands = segments(rig.surface().drawing(), Rgb{200, 0, 0});
    ASSERT_EQ(hands.size(), 2u);
    // 03:00 plus 95 minutes gives the position for (4, 35), and the hour hand is shorter than
    // HandLength by HrHandCut.
    EXPECT_EQ(hands, strokeSegments(handStroke(f, hourHandPosition(4, 35), 3, f.HandLength - f.HrHandCut, 10)));

    rig.clock->SetClockEnabled(true);
    EXPECT_TRUE(rig.clock->timer()->Enabled());
    EXPECT_FALSE(rig.advance(100).empty());
}

TEST(ClockModelTest, NoTickAfterDestruction) {
    ClockRig rig;
    int ticks = 0;
    rig.clock->OnChangeSec = [&](TComponent*, int, int, int) { ++ticks; };
    // From 01:44:45.705 this reaches second 46, so an event is due. Without the check that
    // follows, a clock that had never ticked would pass the test.
    rig.platform.advance(1000);
    EXPECT_GT(ticks, 0);
    rig.clock->Free();
    ticks = 0;
    // Goes to the platform directly: rig.advance() would use rig.clock, which no longer points at
    // a living object.
    rig.platform.advance(2000);
    EXPECT_EQ(ticks, 0);
}

// The saver window's clock as its definition stores it, inside its panel:
// TimeSet's tick runs while loading, before the face has been laid out.
constexpr const char* saverClockDefinition = R"(object Form1: TForm
  Left = 0
  Top = 0
  ClientWidth = 792
  ClientHeight = 574
  object Panel2: TPanel
    Left = 189
    Top = 88
    Width = 444
    Height = 395
    BevelOuter = bvNone
    Color = 14862079
    TabOrder = 0
    object AnalogClock1: TAnalogClock
      Left = 0
      Top = 0
      Width = 444
      Height = 395
      Align = alClient
      BevelInner = bvNone
      BevelOuter = bvNone
      Color = 16116479
      Font.Charset = DEFAULT_CHARSET
      Font.Color = 6029497
      Font.Height = -31
      Font.Name = 'Times New Roman'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
      TimeSet = 38111.07275121528
      SecJump = True
      HrStyle = hsNumber
      MinStyle = hsCircle
      HrSize = 28
      MinSize = 3
      ColorHr = clWhite
      ColorHandHr = 11955455
      ColorHandMin = 14135039
      ColorHandSec = 12615935
      WidthHandMin = 7
      WidthHandHr = 10
      CenterSize = 10
      CenterCol = clWhite
    end
  end
end
)";

TEST(ClockModelTest, LoadsFromADefinitionOnTheHeadlessBackend) {
    // Loading is tried with and without a native window on the form, and both ways must end in the
    // same state.
    for (bool windowFirst : {false, true}) {
        HeadlessPlatform platform;
        TApplication app(platform);
        registerClockClasses(app.Classes());
        auto* form = new TForm(&app);
        if (windowFirst) form->HandleNeeded();
        DefinitionReader(app.Classes()).read(*form, saverClockDefinition, "clock.def");
        auto* clock = dynamic_cast<TAnalogClock*>(form->FindComponent("AnalogClock1"));
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->TimeSet(), 38111.07275121528);
        EXPECT_TRUE(clock->ClockEnabled());
        EXPECT_TRUE(clock->SecJump());
        EXPECT_EQ(clock->CenterSize(), 10);
        // Checked before the form is shown. The centre is half of 444 x 395 rounded down, 222 and
        // 197, the point whose pixel is read below.
        EXPECT_EQ(clock->layout(), (FaceLayout{222, 197, 193, 168, 166, 55})) << "laid out when loading ended";
        form->Show();
        platform.advance(1000);
        EXPECT_EQ(platform.clientImage(clock->window()).at(222, 197), (Rgb{255, 255, 255})) << "the centre disc";
    }
}

TEST(ClockModelTest, StorageDefaultsLeaveFreshValuesInForce) {
    HeadlessPlatform platform;
    TApplication app(platform);
    registerClockClasses(app.Classes());
    auto* form = new TForm(&app);
    DefinitionReader(app.Classes())
        .read(*form, "object Form1: TForm\n  object AnalogClock1: TAnalogClock\n    TimeSet = 0\n  end\nend\n", "c.def");
    auto* clock = dynamic_cast<TAnalogClock*>(form->FindComponent("AnalogClock1"));
    ASSERT_NE(clock, nullptr);
    // The definition leaves these three out. Their declared defaults differ from the fresh values,
    // so a reader that applied declared defaults would change them.
    EXPECT_TRUE(clock->SpiderClock());
    EXPECT_EQ(clock->CenterSize(), 5);
    EXPECT_EQ(clock->CenterCol(), clBlack);
}

}  // namespace
}  // namespace hl
