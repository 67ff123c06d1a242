// Pointer routing: the last visible, enabled windowless control under the
// pointer gets the event in its own coordinates, else the window itself;
// the pressed element keeps the pointer until release; clicks come with a
// release over the pressed element only; enter and leave notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ui_fixture.h"
#include "ui/custom_panel.h"
#include "ui/label.h"

namespace hl::test {
namespace {

/// A window at (100, 50) with overlapping windowless controls and a child
/// window; every pointer event is logged with its receiver and position.
class PointerTest : public UiFixture {
protected:
    // Lower covers x 10 to 109 and y 10 to 59, Upper x 60 to 159 and y 30 to 79, so they share a
    // corner where Upper, parented second, has to win. Hidden lies wholly inside Lower, and
    // Disabled has just the window beneath it, so a wrongly chosen receiver shows up by name in
    // the log.
    PointerTest() {
        form = shownForm(100, 50, 400, 300);
        form->SetName("Form");
        watch(form);
        lower = label("Lower", Rect::fromBounds(10, 10, 100, 50));
        upper = label("Upper", Rect::fromBounds(60, 30, 100, 50));
        disabled = label("Disabled", Rect::fromBounds(200, 10, 50, 50));
        disabled->SetEnabled(false);
        hidden = label("Hidden", Rect::fromBounds(20, 15, 20, 20));
        hidden->SetVisible(false);
        panel = new TPanel(form);
        panel->SetName("Panel");
        panel->SetParent(form);
        panel->SetBounds(250, 150, 100, 100);
        watch(panel);
        // Drops whatever the setup itself caused to be logged, so a test starts from an empty log.
        log.clear();
    }

    // The form is both owner and parent of the label. Auto-sizing goes off before the bounds are
    // set, so the text cannot change the rectangle the expected positions are worked out from.
    TLabel* label(const char* name, const Rect& r) {
        auto* l = new TLabel(form);
        l->SetName(name);
        l->SetAutoSize(false);
        l->SetParent(form);
        l->SetBoundsRect(r);
        watch(l);
        return l;
    }

    // The handlers read the sender's name when the event arrives and log the button as its number:
    // 0 for left and 1 for right in the expected strings.
    void watch(TControl* c) {
        c->OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState, int x, int y) {
            log.push_back(s->Name() + " down " + std::to_string(int(b)) + " " + at(x, y));
        };
        c->OnMouseUp = [this](TComponent* s, TMouseButton b, TShiftState, int x, int y) {
            log.push_back(s->Name() + " up " + std::to_string(int(b)) + " " + at(x, y));
        };
        c->OnMouseMove = [this](TComponent* s, TShiftState, int x, int y) {
            log.push_back(s->Name() + " move " + at(x, y));
        };
        c->OnClick = [this](TComponent* s) { log.push_back(s->Name() + " click"); };
    }

    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    /// A screen point for window coordinates.
    static Point screen(int x, int y) { return Point{100 + x, 50 + y}; }

    TForm* form = nullptr;
    TLabel *lower = nullptr, *upper = nullptr, *disabled = nullptr, *hidden = nullptr;
    TPanel* panel = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerTest, EventsGoToTheLastVisibleEnabledControlUnderThePointer) {
    struct Case {
        const char* what;
        Point window;
        std::string expected;
    } cases[] = {
        {"bare ground", {5, 5}, "Form move 5,5"},
        {"lower only", {15, 12}, "Lower move 5,2"},
        {"overlap: the later one", {70, 40}, "Upper move 10,10"},
        {"upper only", {150, 70}, "Upper move 90,40"},
        {"hidden control: the one beneath", {25, 20}, "Lower move 15,10"},
        {"disabled control: the window", {210, 20}, "Form move 210,20"},
        {"child window: its own", {260, 160}, "Panel move 10,10"},
    };
    // The whole log is compared, so a second receiver fails a case just as a wrong one does. At
    // (70, 40) Upper, placed at (60, 30), reports 10,10; Lower would have reported 60,30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        platform.mouseMove(screen(c.window.x, c.window.y));
        EXPECT_EQ(log, std::vector<std::string>{c.expected});
    }
}

TEST_F(PointerTest, PressedElementKeepsThePointerUntilRelease) {
    // The press at (15, 12) hits Lower, which then holds the pointer. Later positions stay
    // relative to its corner at (10, 10), so (300, 200) becomes 290,190 and (5, 5) becomes -5,-5.
    platform.mouseDown(MouseButton::Left, screen(15, 12));
    platform.mouseMove(screen(300, 200));  // over the panel and off Lower
    platform.mouseMove(screen(5, 5));
    platform.mouseUp(MouseButton::Left, screen(5, 5));
    // With the button up, routing goes by position again, so nearly the same spot now belongs to
    // the form.
    platform.mouseMove(screen(6, 6));
    const std::vector<std::string> expected{
        "Lower down 0 5,2", "Lower move 290,190", "Lower move -5,-5", "Lower up 0 -5,-5", "Form move 6,6",
    };
    EXPECT_EQ(log, expected);
}

// The expected order is down, click, up: the click is reported before the release. A release over
// Lower still counts as over the form when the form was pressed, and its position 15,12 stays in
// form coordinates.
TEST_F(PointerTest, ClickComesWithAReleaseOverThePressedElementOnly) {
    struct Case {
        const char* what;
        Point press, release;
        std::vector<std::string> expected;
    } cases[] = {
        {"press and release on it", {15, 12}, {20, 20}, {"Lower down 0 5,2", "Lower click", "Lower up 0 10,10"}},
        {"released off it", {15, 12}, {5, 5}, {"Lower down 0 5,2", "Lower up 0 -5,-5"}},
        {"pressed on the window, released over a control on it", {5, 5}, {15, 12},
         {"Form down 0 5,5", "Form click", "Form up 0 15,12"}},
        {"window ground", {5, 5}, {6, 6}, {"Form down 0 5,5", "Form click", "Form up 0 6,6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        platform.mouseDown(MouseButton::Left, screen(c.press.x, c.press.y));
        platform.mouseUp(MouseButton::Left, screen(c.release.x, c.release.y));
        EXPECT_EQ(log, c.expected);
    }
    // Press and release share one point inside Lower, so the button is the sole reason for the
    // missing click.
    log.clear();
    platform.mouseDown(MouseButton::Right, screen(15, 12));
    platform.mouseUp(MouseButton::Right, screen(15, 12));
    EXPECT_EQ(log, (std::vector<std::string>{"Lower down 1 5,2", "Lower up 1 5,2"})) << "only the left button clicks";
}

TEST_F(PointerTest, EnterAndLeaveFollowThePointer) {
    std::vector<std::string> notices;
    /// A label that reports the enter and leave notices.
    class NoticeLabel : public TLabel {
    public:
        NoticeLabel(TComponent* owner, std::vector<std::string>& notices) : TLabel(owner), m_notices(notices) {}
        void MouseEnter() override { m_notices.push_back(Name() + " enter"); }
        void MouseLeave() override { m_notices.push_back(Name() + " leave"); }

    private:
        std::vector<std::string>& m_notices;
    };
    // Covers x 10 to 59 and y 200 to 249, clear of the controls made by the fixture, so no other
    // label can take the pointer from it.
    auto* a = new NoticeLabel(form, notices);
    a->SetName("A");
    a->SetAutoSize(false);
    a->SetParent(form);
    a->SetBounds(10, 200, 50, 50);
    // The path runs outside, in, further in, outside, in, and then onto the panel. The second move
    // inside must not repeat the enter notice, which is why four notices come from six moves.
    platform.mouseMove(screen(5, 195));
    platform.mouseMove(screen(20, 210));
    platform.mouseMove(screen(30, 220));
    platform.mouseMove(screen(5, 195));
    platform.mouseMove(screen(20, 210));
    // Here the pointer goes straight from the label to another window, without touching the form's
    // ground, and the label must still be told that it left.
    platform.mouseMove(screen(260, 160));  // into the child window
    EXPECT_EQ(notices, (std::vector<std::string>{"A enter", "A leave", "A enter", "A leave"}));
}

}  // namespace
}  // namespace hl::test
