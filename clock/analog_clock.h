#pragma once
// TAnalogClock: a panel that shows an analog clock face with hour, minute and
// second hands, driven by its own 100 ms timer.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "clock/clock_math.h"
#include "clock/clock_styles.h"
#include "core/date_time.h"
#include "ui/custom_panel.h"
#include "ui/events.h"

namespace hl {

class TTimer;

/// A handler told the shown hour (0 to 23), minute and second.
using TNotifyTime = std::function<void(TComponent* Sender, int nHour, int nMin, int nSec)>;

/// An analog clock: lays out and draws its face on every paint, resize and
/// end of loading, and on each timer tick erases and redraws only the hands
/// that moved, directly on its canvas. It shows the system time plus
/// TimeOffset minutes, or, with ClockEnabled False, the fixed TimeSet.
/// Setters never compare: they store and repaint, or run a tick. The ticks
/// that would change nothing but the tick count are not run but counted.
class TAnalogClock : public TCustomPanel {
public:
    explicit TAnalogClock(TComponent* owner);
    ~TAnalogClock() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    bool Date() const { return m_date; }
    void SetDate(bool value);
    bool ClockEnabled() const { return m_clockEnabled; }
    void SetClockEnabled(bool value);
    TDateTime TimeSet() const { return m_timeSet; }
    void SetTimeSet(TDateTime value);
    int TimeOffset() const { return m_timeOffset; }
    void SetTimeOffset(int minutes);
    bool SpiderClock() const { return m_spiderClock; }
    void SetSpiderClock(bool value);
    bool SecJump() const { return m_secJump; }
    void SetSecJump(bool value);
    bool Seconds() const { return m_seconds; }
    void SetSeconds(bool value);
    bool MinMarks() const { return m_minMarks; }
    void SetMinMarks(bool value);
    THourStyle HrStyle() const { return m_hrStyle; }
    void SetHrStyle(THourStyle value);
    THourStyle MinStyle() const { return m_minStyle; }
    void SetMinStyle(THourStyle value);
    THourMarks HrMarks() const { return m_hrMarks; }
    void SetHrMarks(THourMarks value);
    int HrSize() const { return m_hrSize; }
    void SetHrSize(int value);
    int MinSize() const { return m_minSize; }
    void SetMinSize(int value);
    int MinFontSize() const { return m_minFontSize; }
    void SetMinFontSize(int value);
    TColor ColorHr() const { return m_colorHr; }
    void SetColorHr(TColor value);
    TColor ColorHrIn() const { return m_colorHrIn; }
    void SetColorHrIn(TColor value);
    TColor ColorMin() const { return m_colorMin; }
    void SetColorMin(TColor value);
    TColor ColorMinIn() const { return m_colorMinIn; }
    void SetColorMinIn(TColor value);
    TColor ColorHandHr() const { return m_colorHandHr; }
    void SetColorHandHr(TColor value);
    TColor ColorHandMin() const { return m_colorHandMin; }
    void SetColorHandMin(TColor value);
    TColor ColorHandSec() const { return m_colorHandSec; }
    void SetColorHandSec(TColor value);
    std::uint8_t WidthHandSec() const { return m_widthHandSec; }
    void SetWidthHandSec(std::uint8_t value);
    std::uint8_t WidthHandMin() const { return m_widthHandMin; }
    void SetWidthHandMin(std::uint8_t value);
    std::uint8_t WidthHandHr() const { return m_widthHandHr; }
    void SetWidthHandHr(std::uint8_t value);
    std::uint8_t WidthHr() const { return m_widthHr; }
    void SetWidthHr(std::uint8_t value);
    std::uint8_t WidthMin() const { return m_widthMin; }
    void SetWidthMin(std::uint8_t value);
    std::uint8_t CenterSize() const { return m_centerSize; }
    void SetCenterSize(std::uint8_t value);
    TColor CenterCol() const { return m_centerCol; }
    void SetCenterCol(TColor value);

    TNotifyTime OnChangeSec;
    TNotifyTime OnChangeMin;
    TNotifyTime OnChangeHour;
    TNotifyEvent OnSameTime;

    // Republished settings the framework gives no behaviour: stored only.
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor value) { m_cursor = value; }
    TCursor DragCursor() const { return m_dragCursor; }
    void SetDragCursor(TCursor value) { m_dragCursor = value; }
    TDragMode DragMode() const { return m_dragMode; }
    void SetDragMode(TDragMode value) { m_dragMode = value; }
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool value) { m_parentShowHint = value; }
    /// The name of the popup menu (none: empty).
    const std::string& PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(const std::string& value) { m_popupMenu = value; }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool value) { m_showHint = value; }
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TStartDragEvent OnStartDrag;

    /// The timer's handler: takes the time, fires the change events and
    /// redraws the hands that moved. Also run by the time setters and, when
    /// the clock is frozen, by DrawFace.
    void TimerTick(TComponent* Sender);
    /// Lays out the face and draws its minute and hour marks over what is
    /// on the canvas; a frozen clock then runs a tick.
    void DrawFace();

    /// The layout of the last DrawFace (all zero before the first).
    const FaceLayout& layout() const { return m_face; }
    /// The clock's own timer.
    TTimer* timer() const { return Timer; }

    void Loaded() override;
    void Resize() override;
    void Paint() override;

private:
    TDateTime systemTime();
    void drawMinuteMarks();
    void drawHourMarks();
    /// One mark of the face: a line (hsLine), else a circle and/or a numeral in its box.
    void drawMark(int position, int size, TColor inner, THourStyle style, int numeral);
    void drawHands(int hour, int minute, int second, int millisecond);
    void drawStroke(const HandStroke& stroke);
    /// The stroke of a hand, taken from the strokes drawn last when it is one of them.
    const HandStroke& strokeOf(int position, int start, int tip, int tailEnd);
    const HandStroke& secondHandStroke(int position) { return strokeOf(position, 4, m_face.HandLength, 15); }
    void drawSecondHand(int position) { drawStroke(secondHandStroke(position)); }
    void drawMinuteHand(int position) { drawStroke(strokeOf(position, 3, m_face.HandLength - m_widthHandMin, 10)); }
    void drawHourHand(int position) { drawStroke(strokeOf(position, 3, m_face.HandLength - m_face.HrHandCut, 10)); }
    void drawCenterDisc();
    /// A rectangle holding every pixel the second-hand stroke at a position
    /// sets with the pen as it is.
    Rect secondHandBounds(int position);
    /// What a redraw of the minute and hour hands now would leave on the
    /// canvas, beside what the last one left (m_handsShown).
    struct HandsShown {
        FaceLayout face;
        int minPos = 0, hrPos = 0;
        int widthMin = 0, widthHr = 0, widthSec = 0;
        std::optional<Rgb> colorMin, colorHr;
        int centerSize = 0;
        bool discFilled = false;
        friend bool operator==(const HandsShown&, const HandsShown&) = default;
    };
    HandsShown handsNow();
    void fire(const TNotifyTime& event, int hour, int minute, int second);
    /// Adds the ticks the timer let pass to RefreshCount, as if they had run;
    /// the next due tick runs.
    void countSkippedTicks();
    /// Lets the timer's coming ticks that would change nothing but
    /// RefreshCount pass, given the shown millisecond of this tick.
    void skipQuietTicks(int millisecond);

    bool m_date = false;
    bool m_clockEnabled = true;
    TDateTime m_timeSet = 0.0;
    int m_timeOffset = 0;
    bool m_spiderClock = true;
    bool m_secJump = false;
    bool m_seconds = true;
    bool m_minMarks = true;
    THourStyle m_hrStyle = hsLine;
    THourStyle m_minStyle = hsLine;
    THourMarks m_hrMarks = hmAll;
    int m_hrSize = 12;
    int m_minSize = 7;
    int m_minFontSize = 7;
    TColor m_colorHr = 0, m_colorHrIn = 0, m_colorMin = 0, m_colorMinIn = 0;
    TColor m_colorHandHr = 0, m_colorHandMin = 0, m_colorHandSec = 0;
    std::uint8_t m_widthHandSec = 1, m_widthHandMin = 3, m_widthHandHr = 5, m_widthHr = 2, m_widthMin = 1;
    std::uint8_t m_centerSize = 5;
    TColor m_centerCol = clBlack;
    TCursor m_cursor = crDefault;
    TCursor m_dragCursor = crDrag;
    TDragMode m_dragMode = dmManual;
    bool m_parentShowHint = true;
    std::string m_popupMenu;
    bool m_showHint = false;
    // The constructor's own size settings do not lay out the face.
    bool m_constructed = false;

    std::uint16_t JumpSec = 0;
    TTimer* Timer = nullptr;
    bool RedrawHands = false;
    int RefreshCount = 50;
    int MinHandPos = 0;
    int HrHandPos = 0;
    int SecHandPos = 0;
    FaceLayout m_face;  // CenterX, CenterY, RadiusX, RadiusY, HandLength, HrHandCut
    /// A stroke computed for a tick, with what it was computed from.
    struct KeptStroke {
        FaceLayout face;
        int position = 0, start = 0, tip = 0, tailEnd = 0;
        unsigned lastUse = 0;  // 0: empty
        HandStroke stroke;
    };
    // A tick redraws the minute and hour hands in place and erases the
    // second hand where the tick before drew it: four strokes are kept.
    std::array<KeptStroke, 4> m_keptStrokes{};
    unsigned m_strokeUses = 0;
    // The minute and hour hands as the last tick that redrew them left
    // them, under the second hand and the disc it drew; none once a paint or
    // an erase without a redraw may have changed their pixels.
    std::optional<HandsShown> m_handsShown;
    int LastHr = 0, LastMin = 0, LastSec = 0;
};

}  // namespace hl
