// Forms on the headless backend: showing and centring, activation, the
// close sequence, the keyboard with Tab taken for focus movement, and a
// window told of a new resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/raster_window.h"
#include "tests/support/test_printers.h"
#include "tests/support/ui_fixture.h"
#include "ui/custom_panel.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace hl::test {
namespace {

using FormTest = UiFixture;

// The first form created becomes the main form and has a native window at once, though nothing is
// shown yet. The second form has no window at this point, so it cannot appear in the list of shown
// windows checked during Run.
TEST_F(FormTest, MainFormGetsItsWindowAtCreationHiddenAndRunShowsItCentred) {
    TForm* form = app.CreateForm<TForm>();
    EXPECT_EQ(app.MainForm(), form);
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_TRUE(platform.shownWindows().empty());
    TForm* second = app.CreateForm<TForm>();
    EXPECT_EQ(app.MainForm(), form) << "the first form stays the main form";
    EXPECT_FALSE(second->HandleAllocated());

    form->SetBorderStyle(bsNone);
    form->SetPosition(poScreenCenter);
    // Centring keeps the size but replaces the position: (1024 - 792) / 2 = 116 and (768 - 574) /
    // 2 = 97, not the 96, 116 given here.
    form->SetBounds(96, 116, 792, 574);
    int activations = 0;
    form->OnActivate = [&](TComponent*) { ++activations; };
    bool ranLoop = false;
    // The script stands in for the message loop, so its checks see the state while Run is still
    // under way, with the form already shown and activated. The ranLoop flag is checked afterwards
    // because the expectations inside would pass unnoticed if the script were never called.
    platform.setMessageLoopScript([&] {
        ranLoop = true;
        EXPECT_EQ(platform.shownWindows(), std::vector<NativeWindow*>{&form->window().backendWindow()});
        // Centred on the 1024 x 768 display at its design size.
        EXPECT_EQ(platform.screenBounds(form->window()), Rect::fromBounds(116, 97, 792, 574));
        EXPECT_EQ(activations, 1);
    });
    app.Run();
    EXPECT_TRUE(ranLoop);
}

// The form is wider than the 1024 x 768 display: (1024 - 1100) / 2 = -38 is held at 0, while the
// height still fits and gives (768 - 700) / 2 = 34.
TEST_F(FormTest, CentringNeverGoesOffTheTopLeft) {
    TForm* form = app.CreateForm<TForm>();
    form->SetPosition(poScreenCenter);
    form->SetBounds(500, 500, 1100, 700);
    form->Show();
    EXPECT_EQ(form->BoundsRect(), Rect::fromBounds(0, 34, 1100, 700));
}

TEST_F(FormTest, ActivateRunsOnTheFirstFocusOnly) {
    TForm* form = app.CreateForm<TForm>();
    int activations = 0;
    form->OnActivate = [&](TComponent*) { ++activations; };
    form->Show();
    EXPECT_EQ(activations, 1);
    // A second form takes the focus away, so the SetFocus below is a real change of focus back to
    // the first form. The count staying at 1 then shows that regaining the focus does not raise
    // OnActivate again.
    TForm* other = app.CreateForm<TForm>();
    other->Show();
    EXPECT_EQ(platform.focusedWindow(), &other->window().backendWindow());
    form->SetFocus();
    EXPECT_EQ(platform.focusedWindow(), &form->window().backendWindow());
    EXPECT_EQ(activations, 1);
}

/// A main form whose close steps are logged.
class CloseTest : public UiFixture {
protected:
    CloseTest() {
        form = shownForm(0, 0, 200, 100);
        // The action is logged before it is overwritten, so the log holds the preset the form
        // passed in, while nextAction decides what the close does. One log entry stands for one
        // OnClose call.
        form->OnClose = [this](TComponent* sender, TCloseAction& action) {
            log.push_back(std::string("OnClose preset ") + std::to_string(int(action)));
            EXPECT_EQ(sender, form);
            action = nextAction;
        };
    }
    TForm* form = nullptr;
    std::vector<std::string> log;
    TCloseAction nextAction = caFree;
};

// The handler answers caFree here, yet for the main form that ends the application instead of
// freeing the form: the quit is posted and Terminated is set, while the form stays visible and
// remains the main form.
TEST_F(CloseTest, MainFormCloseTerminatesTheApplication) {
    form->Close();
    EXPECT_EQ(log, std::vector<std::string>{"OnClose preset 1"});  // caHide
    EXPECT_TRUE(platform.quitPosted());
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(form->Visible()) << "the window stays until the loop ends";
    EXPECT_EQ(app.MainForm(), form);
}

// Closing the window and closing the application through the window system both arrive at the same
// OnClose handler. The second message still finds a live form because the first close only posted
// the quit.
TEST_F(CloseTest, CloseMessagesFromTheWindowSystemRequestClose) {
    platform.closeMessage(form->window());
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(platform.quitPosted());
    // Queued events after the first close run the close steps again.
    platform.applicationCloseMessage();
    EXPECT_EQ(log.size(), 2u);
}

// Two separate ways to stay open. With caNone, OnClose runs and is logged but nothing follows.
// With a refused query OnClose is not reached, so the log stays at one entry; nextAction is set
// back to caFree first so that a handler wrongly reached would end the application and show up in
// the quit check.
TEST_F(CloseTest, ActionNoneOrARefusedCloseQueryKeepsTheWindow) {
    nextAction = caNone;
    form->Close();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(platform.quitPosted());
    form->OnCloseQuery = [](TComponent*, bool& canClose) { canClose = false; };
    nextAction = caFree;
    form->Close();
    EXPECT_EQ(log.size(), 1u) << "no OnClose after a refused close query";
    EXPECT_FALSE(platform.quitPosted());
}

// The first form has to exist before the others, as closing the main form would post a quit. The
// hiding form has no OnClose handler, so the preset caHide takes effect.
TEST_F(UiFixture, OtherFormsHideOrAreFreedAfterTheCurrentMessage) {
    shownForm(0, 0, 100, 100);  // the main form
    TForm* hiding = shownForm(10, 10, 50, 50);
    hiding->Close();
    EXPECT_FALSE(hiding->Visible());
    EXPECT_FALSE(platform.quitPosted());

    TForm* freed = shownForm(20, 20, 50, 50);
    freed->OnClose = [](TComponent*, TCloseAction& action) { action = caFree; };
    // The count is taken while the form still belongs to the application, so a drop of exactly one
    // shows its release. The freed pointer must not be used after the close message.
    const int before = app.ComponentCount();
    platform.closeMessage(freed->window());  // serves the posted release too
    EXPECT_EQ(app.ComponentCount(), before - 1);
    EXPECT_FALSE(platform.quitPosted());
}

/// A form that logs its key events.
class KeyboardTest : public UiFixture {
protected:
    KeyboardTest() {
        form = shownForm(0, 0, 300, 200);
        // Key codes and characters are logged as numbers, and the shift state as its bit value: 1
        // for Shift, 2 for Alt, 4 for Ctrl. Key-up entries leave the shift state out.
        form->OnKeyDown = [this](TComponent*, int& key, TShiftState shift) {
            log.push_back("down " + std::to_string(key) + " shift " + std::to_string(shift));
        };
        form->OnKeyPress = [this](TComponent*, char16_t& ch) { log.push_back("press " + std::to_string(int(ch))); };
        form->OnKeyUp = [this](TComponent*, int& key, TShiftState) { log.push_back("up " + std::to_string(key)); };
    }
    TForm* form = nullptr;
    std::vector<std::string> log;
};

TEST_F(KeyboardTest, KeysReachTheFormButTabAndShiftTabAreTaken) {
    // The ch field is the character that comes with the key, 0 for none, and only a nonzero one
    // leads to a press entry after the down entry: the letter A gives key 65, then character 97.
    // Tab and Shift+Tab expect an empty log even though this form has no tab stops to move to;
    // Ctrl+Tab is not taken.
    struct Case {
        const char* what;
        int key;
        unsigned shift;
        char16_t ch;
        std::vector<std::string> log;
    } cases[] = {
        {"a letter", 'A', 0, u'a', {"down 65 shift 0", "press 97"}},
        {"Shift alone", 16, ssShift, 0, {"down 16 shift 1"}},
        {"Alt with a letter", 'X', ssAlt, 0, {"down 88 shift 2"}},
        {"Escape", 27, 0, 27, {"down 27 shift 0", "press 27"}},
        {"Tab", VK_TAB, 0, u'\t', {}},
        {"Shift+Tab", VK_TAB, ssShift, u'\t', {}},
        {"Ctrl+Tab", VK_TAB, ssCtrl, 0, {"down 9 shift 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        platform.keyDown(c.key, c.shift, c.ch);
        EXPECT_EQ(log, c.log);
    }
    log.clear();
    platform.keyUp('A');
    EXPECT_EQ(log, std::vector<std::string>{"up 65"});
}

// The tab orders run against the creation order, so the panel created second must get the focus
// first. The third panel is never made a tab stop and is skipped. With two stops, the third Tab
// wraps forward to the start and Shift+Tab then wraps backward to the end. The empty log shows
// that none of these keys reached the form's handlers.
TEST_F(KeyboardTest, TabMovesTheFocusThroughTheTabStopsInTabOrder) {
    auto* first = new TPanel(form);
    first->SetParent(form);
    first->SetTabOrder(1);
    auto* second = new TPanel(form);
    second->SetParent(form);
    second->SetTabOrder(0);
    auto* notAStop = new TPanel(form);
    notAStop->SetParent(form);
    second->SetTabStop(true);
    first->SetTabStop(true);

    platform.keyDown(VK_TAB, 0, u'\t');
    EXPECT_EQ(platform.focusedWindow(), &second->window().backendWindow());
    platform.keyDown(VK_TAB, 0, u'\t');
    EXPECT_EQ(platform.focusedWindow(), &first->window().backendWindow());
    platform.keyDown(VK_TAB, 0, u'\t');
    EXPECT_EQ(platform.focusedWindow(), &second->window().backendWindow()) << "wraps around";
    platform.keyDown(VK_TAB, ssShift, u'\t');
    EXPECT_EQ(platform.focusedWindow(), &first->window().backendWindow());
    EXPECT_TRUE(log.empty());
    EXPECT_NE(notAStop, nullptr);
}

// The second monitor has twice the density of the first, so one logical pixel covers 2 x 2 device
// pixels there. Its rectangle is given in device pixels, 3840 x 2160, beginning where the first
// monitor ends.
HeadlessOptions besideADenserMonitor() {
    HeadlessOptions options;
    options.monitors = {Monitor{Rect{0, 0, 1920, 1080}, 96, MonitorId{1}},
                        Monitor{Rect{1920, 0, 5760, 2160}, 192, MonitorId{2}}};
    return options;
}

// A framed 400 x 300 form at (100, 100) on a 96-ppi monitor, with a 192-ppi
// one to its right.
class ResolutionTest : public UiFixture {
protected:
    ResolutionTest() : UiFixture(besideADenserMonitor()) {
        form = app.CreateForm<TForm>();
        form->SetBounds(100, 100, 400, 300);
        form->Show();
        platform.processPending();
    }

    // As the window system tells the backend's window.
    void tell(int pixelsPerInch, std::optional<Rect> suggested) {
        // The cast is unchecked and relies on the backend's windows being RasterWindow objects.
        // Pending messages are served before returning, so callers can check the settled state
        // straight away.
        static_cast<RasterWindow&>(form->window().backendWindow()).events().nativeResolutionChanged(pixelsPerInch,
                                                                                                    suggested);
        platform.processPending();
    }

    TForm* form = nullptr;
};

TEST_F(ResolutionTest, TheFormTakesTheSuggestedPlaceAtItsDesignSizeTimesTheNewScale) {
    struct Case {
        const char* name;
        int pixelsPerInch;
        std::optional<Rect> suggested;  // device pixels
        MonitorId monitor;
        Point logical;  // the form's new top-left corner
        Rect device;    // the client area on the screen
    };
    // Sizes are 400 x 300 times the scale: 800 x 600 at 192, 600 x 450 at 144. Logical positions
    // scale from the monitor's own origin, so device 2000 on the second monitor is 1920 + (2000 -
    // 1920) / 2 = 1960. In the corner case 151 / 1.5 = 100.67 rounds to 101, which lands on 151.5,
    // drawn at 152; the suggested width of 601 gives way to 600.
    const std::vector<Case> cases{
        {"dragged onto the denser monitor", 192, Rect{2000, 100, 2800, 700}, MonitorId{1 + 1}, {1960, 50},
         Rect{2000, 100, 2800, 700}},
        {"its own monitor at 150 %", 144, Rect{150, 150, 750, 600}, MonitorId{1}, {100, 100}, Rect{150, 150, 750, 600}},
        // No logical pixel lands on device column 151 at 150 %: the nearest does.
        {"a corner between logical pixels", 144, Rect{151, 150, 752, 601}, MonitorId{1}, {101, 100},
         Rect{152, 150, 752, 600}},
        {"no suggestion: the same logical place", 192, std::nullopt, MonitorId{1}, {100, 100},
         Rect{200, 200, 1000, 800}},
        {"back at 96", 96, Rect{300, 200, 700, 500}, MonitorId{1}, {300, 200}, Rect{300, 200, 700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One form serves all cases in order, so each starts from the same logical place but after
        // the previous case's resolution; the last case is a real return to 96 from 192.
        form->SetBounds(100, 100, 400, 300);
        tell(c.pixelsPerInch, c.suggested);
        EXPECT_EQ(form->monitor().id, c.monitor);
        EXPECT_EQ(form->monitor().pixelsPerInch, c.pixelsPerInch);
        EXPECT_EQ((Point{form->Left(), form->Top()}), c.logical);
        EXPECT_EQ((Size{form->Width(), form->Height()}), (Size{400, 300}));
        EXPECT_EQ(platform.screenBounds(form->window()), c.device);
        // The image behind the window grows with the scale, although the form's own width and
        // height stay at 400 x 300.
        EXPECT_EQ(platform.clientImage(form->window()).size(), c.device.size());
    }
}

TEST_F(UiFixture, TimersTickThroughTheMessageLoop) {
    TForm* form = app.CreateForm<TForm>();
    auto* timer = new TTimer(form);
    timer->SetInterval(100);
    int ticks = 0;
    timer->OnTimer = [&](TComponent* sender) {
        EXPECT_EQ(sender, timer);
        ++ticks;
    };
    // Ticks fall due at 100, 200 and 300, so 350 gives three.
    platform.advance(350);
    EXPECT_EQ(ticks, 3);
    timer->SetEnabled(false);
    platform.advance(500);
    EXPECT_EQ(ticks, 3);
    // The timer is enabled again before it is freed; otherwise the silence afterwards would prove
    // nothing, as a disabled timer does not tick either.
    timer->SetEnabled(true);
    timer->Free();
    platform.advance(500);
    EXPECT_EQ(ticks, 3) << "a freed timer stops";
}

// The size is read from the definition text alone, without a platform, an application or a form.
// Values inside a nested object are passed over, so the panel's ClientHeight of 40 leaves the
// form's height at 0.
TEST(FormDesign, TheClientSizeIsTheDefinitionsOwnAndMissingValuesAreZero) {
    struct Case {
        const char* name;
        const char* text;
        Size expected;
    };
    const Case cases[] = {
        {"both given", "object main: Tmain\n  ClientHeight = 574\n  ClientWidth = 792\nend\n", {792, 574}},
        {"a child's size is not the form's",
         "object f: TForm\n  ClientWidth = 300\n  object p: TPanel\n    ClientHeight = 40\n  end\nend\n", {300, 0}},
        {"none given", "object f: TForm\n  Caption = 'x'\nend\n", {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(TForm::DesignClientSize(c.text, "test.def"), c.expected) << c.name;
}

}  // namespace
}  // namespace hl::test
