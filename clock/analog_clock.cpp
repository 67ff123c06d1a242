/*
 * Paints a clock face on a panel and moves its hands by painting the old ones over in the face
 * colour. A timer tick takes the time, fires the change events and passes the time to drawHands,
 * which starts from the hand positions stored by an earlier tick. RefreshCount links the parts:
 * the hour and minute hands move only once it passes 50, so code that wants them moved sets it to
 * 50 and lets the next tick's increment carry it over. Ticks that would only raise that count are
 * skipped in the timer and added back later.
 */
#include "clock/analog_clock.h"

#include <algorithm>
#include <string>

#include "ui/properties.h"
#include "ui/timer.h"

namespace hl {

TAnalogClock::TAnalogClock(TComponent* owner) : TCustomPanel(owner) {
    SetBevelInner(bvRaised);
    SetBevelOuter(bvLowered);
    Timer = new TTimer(this);
    Timer->SetEnabled(m_clockEnabled);
    Timer->SetInterval(100);
    Timer->OnTimer = [this](TComponent* sender) { TimerTick(sender); };
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 137, 137);
    SetCaption(" ");
    // With no offset set, starting from the present time keeps the first tick from reporting a
    // minute or hour change that has not happened.
    const TimeOfDay now = splitTime(systemTime());
    LastHr = now.hour;
    LastMin = now.minute;
    LastSec = now.second;
    m_constructed = true;
}

TAnalogClock::~TAnalogClock() {
    // No tick may run once destruction has begun.
    Timer->Free();
    // countSkippedTicks uses Timer without a check, so no time setter and no tick may run past
    // this point.
    Timer = nullptr;
}

const ClassInfo& TAnalogClock::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TAnalogClock>(
        "TAnalogClock", &TCustomPanel::StaticClassInfo(), [](PropertyTableBuilder<TAnalogClock>& p) {
            using C = TAnalogClock;
            // Of the bases' properties, those every component and control
            // publishes and those the clock republishes; its caption (one
            // blank) stays unpublished.
            p.inherit({"Name", "Tag", "Left", "Top", "Width", "Height", "Color", "BevelInner", "BevelOuter", "BevelWidth",
                       "Align", "ParentColor", "Font", "ParentFont", "TabOrder", "TabStop", "Visible", "OnClick",
                       "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
            const std::vector<std::string> styles{"hsLine", "hsCircle", "hsNumber", "hsNumInCir"};
            p.boolean("Date", &C::Date, &C::SetDate, false);
            p.boolean("ClockEnabled", &C::ClockEnabled, &C::SetClockEnabled, true);
            p.dateTime("TimeSet", &C::TimeSet, &C::SetTimeSet);
            p.integer("TimeOffset", &C::TimeOffset, &C::SetTimeOffset, 0);
            // Declared False while a fresh clock has True: a definition cannot store False.
            p.boolean("SpiderClock", &C::SpiderClock, &C::SetSpiderClock, false);
            p.boolean("SecJump", &C::SecJump, &C::SetSecJump, false);
            p.boolean("Seconds", &C::Seconds, &C::SetSeconds, true);
            p.boolean("MinMarks", &C::MinMarks, &C::SetMinMarks, true);
            p.enumeration("HrStyle", &C::HrStyle, &C::SetHrStyle, styles, hsLine);
            p.enumeration("MinStyle", &C::MinStyle, &C::SetMinStyle, styles, hsLine);
            p.enumeration("HrMarks", &C::HrMarks, &C::SetHrMarks, {"hmNone", "hmFour", "hmAll"}, hmAll);
            p.integer("HrSize", &C::HrSize, &C::SetHrSize, 12);
            p.integer("MinSize", &C::MinSize, &C::SetMinSize, 7);
            p.integer("MinFontSize", &C::MinFontSize, &C::SetMinFontSize, 7);
            p.color("ColorHr", &C::ColorHr, &C::SetColorHr, clBlack);
            p.color("ColorHrIn", &C::ColorHrIn, &C::SetColorHrIn, clBlack);
            p.color("ColorMin", &C::ColorMin, &C::SetColorMin, clBlack);
            p.color("ColorMinIn", &C::ColorMinIn, &C::SetColorMinIn, clBlack);
            p.color("ColorHandHr", &C::ColorHandHr, &C::SetColorHandHr, clBlack);
            p.color("ColorHandMin", &C::ColorHandMin, &C::SetColorHandMin, clBlack);
            p.color("ColorHandSec", &C::ColorHandSec, &C::SetColorHandSec, clBlack);
            p.integer("WidthHandSec", &C::WidthHandSec, &C::SetWidthHandSec, 1);
            p.integer("WidthHandMin", &C::WidthHandMin, &C::SetWidthHandMin, 3);
            p.integer("WidthHandHr", &C::WidthHandHr, &C::SetWidthHandHr, 5);
            p.integer("WidthHr", &C::WidthHr, &C::SetWidthHr, 2);
            p.integer("WidthMin", &C::WidthMin, &C::SetWidthMin, 1);
            // Declared 3 and purple while a fresh clock has 5 and black.
            p.integer("CenterSize", &C::CenterSize, &C::SetCenterSize, 3);
            p.color("CenterCol", &C::CenterCol, &C::SetCenterCol, clPurple);
            p.event("OnChangeSec", &C::OnChangeSec);
            p.event("OnChangeMin", &C::OnChangeMin);
            p.event("OnChangeHour", &C::OnChangeHour);
            p.event("OnSameTime", &C::OnSameTime);
            p.cursor("Cursor", &C::Cursor, &C::SetCursor, crDefault);
            p.cursor("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag);
            p.enumeration("DragMode", &C::DragMode, &C::SetDragMode, {"dmManual", "dmAutomatic"}, dmManual);
            p.boolean("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true);
            p.reference("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
            p.boolean("ShowHint", &C::ShowHint, &C::SetShowHint);
            p.event("OnDragDrop", &C::OnDragDrop);
            p.event("OnDragOver", &C::OnDragOver);
            p.event("OnEndDrag", &C::OnEndDrag);
            p.event("OnEnter", &C::OnEnter);
            p.event("OnExit", &C::OnExit);
            p.event("OnStartDrag", &C::OnStartDrag);
        });
    return info;
}

// The time setters: store, make the next tick reposition every hand, tick.

void TAnalogClock::SetTimeSet(TDateTime value) {
    // While the clock runs, TimeSet is just the alarm time that TimerTick compares with, and the
    // tick below still shows the system time. While it is stopped, TimeSet is the time shown.
    countSkippedTicks();
    m_timeSet = value;
    RefreshCount = 50;
    TimerTick(this);
}

void TAnalogClock::SetTimeOffset(int minutes) {
    // A running clock draws nothing here. This call is what ends a pending skip, so that the next
    // due tick already shows the new offset.
    countSkippedTicks();
    m_timeOffset = minutes;
    RefreshCount = 50;
    if (!m_clockEnabled) TimerTick(this);
}

void TAnalogClock::SetClockEnabled(bool value) {
    countSkippedTicks();
    m_clockEnabled = value;
    if (value && !Timer->Enabled()) Timer->SetEnabled(true);
    RefreshCount = 50;
    if (!value) {
        // Freezes the clock at the present moment and overwrites any earlier TimeSet. The offset
        // is not added here because TimerTick adds it: stopped at 10:00 with an offset of 60, the
        // clock shows 11:00.
        m_timeSet = systemTime();
        TimerTick(this);  // stops the timer
    }
}

// Plain fields, read at the next tick, which runs whatever it was thought to
// be: with these two the ticks that change nothing are others.

void TAnalogClock::SetSecJump(bool value) {
    countSkippedTicks();
    m_secJump = value;
}

void TAnalogClock::SetSeconds(bool value) {
    countSkippedTicks();
    m_seconds = value;
}

void TAnalogClock::SetCenterSize(std::uint8_t value) { m_centerSize = value; }
void TAnalogClock::SetCenterCol(TColor value) { m_centerCol = value; }

// Settings of the face: store and repaint.

void TAnalogClock::SetDate(bool value) { m_date = value; Invalidate(); }
void TAnalogClock::SetSpiderClock(bool value) { m_spiderClock = value; Invalidate(); }
void TAnalogClock::SetMinMarks(bool value) { m_minMarks = value; Invalidate(); }
void TAnalogClock::SetHrStyle(THourStyle value) { m_hrStyle = value; Invalidate(); }
void TAnalogClock::SetMinStyle(THourStyle value) { m_minStyle = value; Invalidate(); }
void TAnalogClock::SetHrMarks(THourMarks value) { m_hrMarks = value; Invalidate(); }
// HrSize and WidthHr feed layOutFace, so the radii and the hand length follow only when the
// repaint reaches DrawFace. Ticks before that still use the old m_face.
void TAnalogClock::SetHrSize(int value) { m_hrSize = value; Invalidate(); }
void TAnalogClock::SetMinSize(int value) { m_minSize = value; Invalidate(); }
void TAnalogClock::SetMinFontSize(int value) { m_minFontSize = value; Invalidate(); }
void TAnalogClock::SetColorHr(TColor value) { m_colorHr = value; Invalidate(); }
void TAnalogClock::SetColorHrIn(TColor value) { m_colorHrIn = value; Invalidate(); }
void TAnalogClock::SetColorMin(TColor value) { m_colorMin = value; Invalidate(); }
void TAnalogClock::SetColorMinIn(TColor value) { m_colorMinIn = value; Invalidate(); }
void TAnalogClock::SetColorHandHr(TColor value) { m_colorHandHr = value; Invalidate(); }
void TAnalogClock::SetColorHandMin(TColor value) { m_colorHandMin = value; Invalidate(); }
void TAnalogClock::SetColorHandSec(TColor value) { m_colorHandSec = value; Invalidate(); }
// drawHands erases with the width of the moment, not the width the old hand was drawn with. After
// a hand has been made narrower it is the repaint that has to clear the rest.
void TAnalogClock::SetWidthHandSec(std::uint8_t value) { m_widthHandSec = value; Invalidate(); }
void TAnalogClock::SetWidthHandMin(std::uint8_t value) { m_widthHandMin = value; Invalidate(); }
void TAnalogClock::SetWidthHandHr(std::uint8_t value) { m_widthHandHr = value; Invalidate(); }
void TAnalogClock::SetWidthHr(std::uint8_t value) { m_widthHr = value; Invalidate(); }
void TAnalogClock::SetWidthMin(std::uint8_t value) { m_widthMin = value; Invalidate(); }

void TAnalogClock::Loaded() {
    TCustomPanel::Loaded();
    DrawFace();
}

void TAnalogClock::Resize() {
    TCustomPanel::Resize();
    if (m_constructed) DrawFace();
}

void TAnalogClock::Paint() {
    // The panel goes first because the marks lie on top of it. For a running clock no hands are
    // drawn here; they come back with a later tick.
    TCustomPanel::Paint();
    DrawFace();
}

TDateTime TAnalogClock::systemTime() { return encodeDateTime(platform().localTime()); }

void TAnalogClock::fire(const TNotifyTime& event, int hour, int minute, int second) {
    // An empty std::function throws when called, and a handler called earlier in the same tick may
    // have begun the clock's destruction.
    if (event && !isDestroying()) event(this, hour, minute, second);
}

void TAnalogClock::TimerTick(TComponent*) {
    countSkippedTicks();
    if (!m_clockEnabled) Timer->SetEnabled(false);
    // A TDateTime counts days and a day has 1440 minutes, so an offset of 90 adds 0.0625.
    const TDateTime shown = (m_clockEnabled ? systemTime() : m_timeSet) + m_timeOffset / 1440.0;
    const TimeOfDay t = splitTime(shown);
    const int hour = t.hour, minute = t.minute, second = t.second;
    int millisecond = t.millisecond;
    ++RefreshCount;
    if (m_secJump) {
        // With SecJump a running clock draws once per second: a tick that finds the second already
        // drawn leaves early, though its increment of RefreshCount stays. A stopped clock gets
        // past this test, since its setters call for an immediate redraw. Zeroing the millisecond
        // puts the second hand exactly on its mark.
        if (second == JumpSec && m_clockEnabled) {
            skipQuietTicks(t.millisecond);
            return;
        }
        JumpSec = std::uint16_t(second);
        millisecond = 0;
    }
    if (m_clockEnabled && second != LastSec) {
        // Stored before the handlers run, so that a handler which sets a time property and so
        // causes a nested tick does not get the same change reported again.
        LastSec = second;
        fire(OnChangeSec, hour, minute, second);
        const TimeOfDay alarm = splitTime(m_timeSet);
        if (alarm.hour == hour && alarm.minute == minute && alarm.second == second && OnSameTime && !isDestroying())
            OnSameTime(this);
        // The tests are nested: a minute is looked at only when the second differs, an hour only
        // when the minute does. Going from 10:59:59 to 11:00:00 fires the second, minute and hour
        // events in that order.
        if (minute != LastMin) {
            LastMin = minute;
            fire(OnChangeMin, hour, minute, second);
            if (hour != LastHr) {
                LastHr = hour;
                fire(OnChangeHour, hour, minute, second);
            }
        }
    }
    drawHands(hour, minute, second, millisecond);
    // Passes t.millisecond and not the local value, which SecJump has zeroed, because the time
    // left in this second is counted from the real moment.
    skipQuietTicks(t.millisecond);
}

void TAnalogClock::countSkippedTicks() { RefreshCount += int(Timer->TakeSkippedTicks()); }

// A tick that finds the shown second unchanged and draws nothing only adds 1
// to RefreshCount: with SecJump every tick within the second, otherwise,
// with no second hand, those before RefreshCount passes 50. The second
// changes no sooner than 1000 - `millisecond` ms from now, and each coming
// tick is due at most one interval after the one before, counted from now.
void TAnalogClock::skipQuietTicks(int millisecond) {
    const unsigned interval = Timer->Interval();
    if (!m_clockEnabled || !Timer->Enabled() || interval == 0) return;
    // At millisecond 230 with an interval of 100 this gives 769 / 100 = 7: the seventh tick falls
    // at 930, still in this second, and the eighth at 1030 has to run. The zero test above also
    // protects this division.
    unsigned quiet = unsigned(999 - millisecond) / interval;
    if (!m_secJump) {
        // A visible second hand moves on every tick, and one not yet erased or hands not yet
        // repaired need the very next tick.
        if (m_seconds || RedrawHands || SecHandPos > 0) return;
        // With RefreshCount at 47 only 3 ticks may pass; the one after them makes it 51 and moves
        // the hands. The max keeps a negative difference from becoming a huge unsigned count.
        quiet = std::min(quiet, unsigned(std::max(0, 50 - RefreshCount)));
    }
    if (quiet > 0) Timer->SkipTicks(quiet);
}

void TAnalogClock::drawHands(int hour, int minute, int second, int millisecond) {
    TCanvas& canvas = *Canvas();
    const int secondPos = secondHandPosition(second, millisecond);
    // A second increment on top of the one in TimerTick: counting from 0 without SecJump, the
    // hands are repositioned on the 26th tick with a second hand and on the 51st without one.
    if (m_seconds) ++RefreshCount;
    // Hands are erased by drawing them again in the face colour.
    const bool erases = m_seconds || SecHandPos > 0;
    // Where the minute and hour hands stay in place and the canvas still
    // shows them as the last redraw left them, only the pixels the erased
    // second hand covered can differ from what a redraw writes: the disc
    // drawn over it all comes back the same, and so does the second hand.
    std::optional<Rect> uncovered;
    if (erases) {
        canvas.Pen().SetColor(Color());
        canvas.Pen().SetWidth(m_widthHandSec);
        drawSecondHand(SecHandPos);
        if (RefreshCount <= 50 && RedrawHands && m_handsShown == handsNow())
            uncovered = secondHandBounds(SecHandPos);
    }
    // The old hands must be erased before their positions are overwritten, as nothing else
    // remembers where they were drawn.
    if (RefreshCount > 50) {
        canvas.Pen().SetColor(Color());
        canvas.Pen().SetWidth(m_widthHandHr);
        drawHourHand(HrHandPos);
        canvas.Pen().SetWidth(m_widthHandMin);
        drawMinuteHand(MinHandPos);
        MinHandPos = minuteHandPosition(minute, second);
        HrHandPos = hourHandPosition(hour, minute);
    }
    // RedrawHands means that the last tick drew a second hand, whose erasure above may have cut
    // through the other two even though they stay in place.
    const bool redraws = RefreshCount > 50 || RedrawHands;
    if (redraws) {
        RedrawHands = false;
        const std::optional<Rect> clip = canvas.ClipRect();
        // Narrows a clip already in force instead of replacing it. The old clip is put back before
        // the disc, which is drawn whole.
        if (uncovered) canvas.SetClipRect(clip ? clip->intersect(*uncovered) : *uncovered);
        canvas.Pen().SetWidth(m_widthHandMin);
        canvas.Pen().SetColor(m_colorHandMin);
        drawMinuteHand(MinHandPos);
        canvas.Pen().SetColor(m_colorHandHr);
        canvas.Pen().SetWidth(m_widthHandHr);
        drawHourHand(HrHandPos);
        canvas.SetClipRect(clip);
        if (!m_seconds) drawCenterDisc();
        if (RefreshCount > 50) RefreshCount = 0;
    }
    if (m_seconds) {
        canvas.Pen().SetWidth(m_widthHandSec);
        canvas.Pen().SetColor(m_colorHandSec);
        drawSecondHand(secondPos);
        // Kept for the next tick, which erases exactly this stroke.
        SecHandPos = secondPos;
        RedrawHands = true;
        drawCenterDisc();
    } else {
        // Zero tells the next tick that no second hand is left, so the erase after Seconds is
        // turned off happens once.
        SecHandPos = 0;
    }
    // An erase without a redraw happens on the first tick after Seconds is turned on, when
    // RedrawHands is still false. The stroke drawn at position 0 may then have damaged the hands,
    // so the record is dropped and the next tick redraws them unclipped.
    if (redraws)
        m_handsShown = handsNow();
    else if (erases)
        m_handsShown.reset();
}

Rect TAnalogClock::secondHandBounds(int position) {
    TCanvas& canvas = *Canvas();
    const HandStroke& stroke = secondHandStroke(position);
    return canvas.LineBounds(stroke.front.from, stroke.front.to)
        .unite(canvas.LineBounds(stroke.tail.from, stroke.tail.to));
}

TAnalogClock::HandsShown TAnalogClock::handsNow() {
    // Equality with the stored record is what permits the clipped redraw, so anything that alters
    // the hands' pixels has to be included. Colours are compared as resolved values, so a symbolic
    // colour that now resolves differently counts as a change. The second hand's width belongs
    // here because it decides how much an erase covers.
    const TCanvas& canvas = *Canvas();
    return HandsShown{.face = m_face,
                      .minPos = MinHandPos,
                      .hrPos = HrHandPos,
                      .widthMin = m_widthHandMin,
                      .widthHr = m_widthHandHr,
                      .widthSec = m_widthHandSec,
                      .colorMin = canvas.resolve(m_colorHandMin),
                      .colorHr = canvas.resolve(m_colorHandHr),
                      .centerSize = m_centerSize,
                      .discFilled = canvas.resolve(m_centerCol).has_value()};
}

// A small least-recently-used cache. The face is part of the key, so a new layout misses by
// itself, and because the use counter is raised first, stamps start at 1 and empty slots are
// filled before others are evicted. In a steady tick the new second hand replaces the one from two
// ticks ago. The returned reference points into the array and holds only until its slot is reused.
const HandStroke& TAnalogClock::strokeOf(int position, int start, int tip, int tailEnd) {
    ++m_strokeUses;
    KeptStroke* oldest = &m_keptStrokes[0];
    for (KeptStroke& kept : m_keptStrokes) {
        if (kept.lastUse != 0 && kept.position == position && kept.start == start && kept.tip == tip &&
            kept.tailEnd == tailEnd && kept.face == m_face) {
            kept.lastUse = m_strokeUses;
            return kept.stroke;
        }
        if (kept.lastUse < oldest->lastUse) oldest = &kept;
    }
    *oldest = KeptStroke{m_face, position, start, tip, tailEnd, m_strokeUses,
                         handStroke(m_face, position, start, tip, tailEnd)};
    return oldest->stroke;
}

void TAnalogClock::drawStroke(const HandStroke& stroke) {
    TCanvas& canvas = *Canvas();
    canvas.MoveTo(stroke.front.from.x, stroke.front.from.y);
    canvas.LineTo(stroke.front.to.x, stroke.front.to.y);
    canvas.MoveTo(stroke.tail.from.x, stroke.tail.from.y);
    canvas.LineTo(stroke.tail.to.x, stroke.tail.to.y);
}

void TAnalogClock::drawCenterDisc() {
    // Size 0 means no disc. Otherwise a size of 5 around a centre of 68 gives a box from 63 to 73.
    // Pen and brush are left changed, so later drawing must set its own.
    if (m_centerSize == 0) return;
    TCanvas& canvas = *Canvas();
    canvas.Pen().SetColor(m_colorHandHr);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(m_centerCol);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Ellipse(m_face.CenterX - m_centerSize, m_face.CenterY - m_centerSize, m_face.CenterX + m_centerSize,
                   m_face.CenterY + m_centerSize);
}

void TAnalogClock::DrawFace() {
    m_handsShown.reset();
    m_face = layOutFace(FaceMetrics{.width = Width(),
                                    .height = Height(),
                                    .date = m_date,
                                    .fontHeight = Font()->Height(),
                                    .hrSize = m_hrSize,
                                    .bevelInner = BevelInner() != bvNone,
                                    .bevelOuter = BevelOuter() != bvNone,
                                    .bevelWidth = BevelWidth(),
                                    .widthHr = m_widthHr});
    if (m_minMarks) drawMinuteMarks();
    if (m_hrMarks != hmNone) drawHourMarks();
    if (!m_clockEnabled) {
        // A stopped clock gets no timer ticks, so its hands are drawn from here; the count of 50
        // makes them take positions in the new layout.
        RefreshCount = 50;
        TimerTick(this);
    }
}

namespace {

bool hasNumerals(THourStyle style) { return style == hsNumber || style == hsNumInCir; }
bool hasCircles(THourStyle style) { return style == hsCircle || style == hsNumInCir; }

}  // namespace

void TAnalogClock::drawMinuteMarks() {
    TCanvas& canvas = *Canvas();
    canvas.Pen().SetColor(m_colorMin);
    canvas.Pen().SetWidth(m_widthMin);
    if (hasNumerals(m_minStyle)) {
        canvas.Font().Assign(*Font());
        canvas.Font().SetSize(m_minFontSize);
    }
    for (int i = 0; i < 60; ++i) {
        if (minuteMarkSkipped(i, m_hrMarks, m_hrStyle, m_minStyle)) continue;
        // i is also the numeral, so the top minute mark reads 0, whereas the hours run from 1 and
        // read 12 there.
        drawMark(minuteMarkPosition(i), m_minSize, m_colorMinIn, m_minStyle, i);
    }
}

void TAnalogClock::drawHourMarks() {
    TCanvas& canvas = *Canvas();
    canvas.Pen().SetColor(m_colorHr);
    canvas.Pen().SetWidth(m_widthHr);
    if (hasNumerals(m_hrStyle)) canvas.Font().Assign(*Font());
    for (int i = 1; i <= 12; ++i) {
        if (!hourMarkDrawn(i, m_hrMarks)) continue;
        drawMark(hourMarkPosition(i), m_hrSize, m_colorHrIn, m_hrStyle, i);
    }
}

// The caller sets pen and font beforehand. For a line, size is how far it reaches past the radius;
// for the other styles it is the side of the box.
void TAnalogClock::drawMark(int position, int size, TColor inner, THourStyle style, int numeral) {
    TCanvas& canvas = *Canvas();
    if (style == hsLine) {
        const LineSegment line = lineMark(m_face, position, size, m_spiderClock);
        canvas.MoveTo(line.from.x, line.from.y);
        canvas.LineTo(line.to.x, line.to.y);
        return;
    }
    const MarkBox mark = boxMark(m_face, position, size);
    if (hasCircles(style)) {
        canvas.Brush().SetColor(inner);
        canvas.Brush().SetStyle(bsSolid);
        canvas.Ellipse(mark.box.left, mark.box.top, mark.box.right, mark.box.bottom);
    }
    if (hasNumerals(style)) {
        canvas.Brush().SetStyle(bsClear);
        const std::string text = std::to_string(numeral);
        const Point at = numeralOrigin(mark.center, canvas.TextExtent(text));
        canvas.SetTextAlign(TextAnchor::Left);
        canvas.TextRect(mark.box, at.x, at.y, text);
    }
}

}  // namespace hl
