/*
 * Draws one line of text in a filled, framed rectangle and keeps its width, colours and links in
 * step with its settings. Paint runs the frame first and the caption second; prepareCaption
 * gathers what the caption drawing depends on, and PaintCaptionChange compares that with the
 * remembered drawing to decide whether a few columns will do. The text colour is held twice: the
 * blink phases move only the current copy, and the normal copy is what it returns to. Settings
 * that arrive while loading do not resize the pane one by one; Loaded catches up at the end.
 */
#include "status/status_pane.h"

#include <algorithm>
#include <string_view>

#include "status/blink_list.h"
#include "status/color_shading.h"
#include "status/frame_controller.h"
#include "status/frame_drawing.h"
#include "ui/platform.h"
#include "ui/properties.h"

namespace hl {

// The fill and text colours are read from the control once its parent colour is switched on, and
// replace the initial values given in the class. The pane joins the blink list last, with its
// colours already settled.
TCustomStatusPane::TCustomStatusPane(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 100, 20);
    SetParentColor(true);
    m_fillColor = Color();
    m_normalTextColor = m_currentTextColor = Font()->Color();
    TBlinkingControlsList::Register(this);
}

// The controller and the blink list are both told to forget the pane here, so neither is left with
// a pointer to it.
TCustomStatusPane::~TCustomStatusPane() {
    if (m_frameController) m_frameController->UnregisterControl(this);
    TBlinkingControlsList::Unregister(this);
}

const ClassInfo& TCustomStatusPane::StaticClassInfo() {
    // Built once, on the first call. The trailing values repeat the initial ones in the class,
    // such as 40 for DefaultWidth and 30 for FlatColorAdjustment, so a change to one belongs in
    // both places.
    static const ClassInfo info = ClassInfo::build<TCustomStatusPane>(
        "TCustomStatusPane", &TGraphicControl::StaticClassInfo(), [](PropertyTableBuilder<TCustomStatusPane>& p) {
            using T = TCustomStatusPane;
            p.boolean("ParentColor", &T::ParentColor, &T::SetParentColor, true);
            p.enumeration("Alignment", &T::Alignment, &T::SetAlignment, {"taLeftJustify", "taRightJustify", "taCenter"},
                          taLeftJustify);
            p.boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, false);
            p.integer("DefaultWidth", &T::DefaultWidth, &T::SetDefaultWidth, 40);
            p.color("BlinkColor", &T::BlinkColor, &T::SetBlinkColor, clHighlight);
            p.boolean("Blinking", &T::Blinking, &T::SetBlinking, false);
            p.integer("BlinkIntervalOff", &T::BlinkIntervalOff, &T::SetBlinkIntervalOff, 500);
            p.integer("BlinkIntervalOn", &T::BlinkIntervalOn, &T::SetBlinkIntervalOn, 500);
            p.integer("BorderWidth", &T::BorderWidth, &T::SetBorderWidth, 1);
            p.integer("CaptionOffset", &T::CaptionOffset, &T::SetCaptionOffset, 2);
            p.boolean("ParentFillColor", &T::ParentFillColor, &T::SetParentFillColor, true);
            p.color("FillColor", &T::FillColor, &T::SetFillColor);  // stored when ParentFillColor is off
            p.color("FlatColor", &T::FlatColor, &T::SetFlatColor, clBtnShadow);
            p.integer("FlatColorAdjustment", &T::FlatColorAdjustment, &T::SetFlatColorAdjustment, 30);
            p.enumeration("FrameStyle", &T::FrameStyle, &T::SetFrameStyle,
                          {"fsNone", "fsFlat", "fsGroove", "fsBump", "fsLowered", "fsButtonDown", "fsRaised",
                           "fsButtonUp", "fsStatus", "fsPopup", "fsFlatBold", "fsFlatRounded"},
                          fsFlat);
            p.event("OnMouseEnter", &T::OnMouseEnter);
            p.event("OnMouseLeave", &T::OnMouseLeave);
        });
    return info;
}

void TCustomStatusPane::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    Invalidate();
}

void TCustomStatusPane::SetAutoSize(bool autoSize) {
    if (autoSize == AutoSize()) return;
    // The base class takes the new value first, because UpdateAutoWidth asks AutoSize() and does
    // nothing while it is off.
    TGraphicControl::SetAutoSize(autoSize);
    UpdateAutoWidth();
}

// Needs no Invalidate of its own: the value shows only through the width, and in CalcAutoWidth
// only while the caption is empty.
void TCustomStatusPane::SetDefaultWidth(int width) {
    if (width == m_defaultWidth) return;
    m_defaultWidth = width;
    UpdateAutoWidth();
}

void TCustomStatusPane::SetBlinkColor(TColor color) {
    if (color == m_blinkColor) return;
    m_blinkColor = color;
    Invalidate();
}

// Switching on leaves the colour alone until the list delivers its next phase. Switching off must
// restore the normal colour itself, since BlinkPhase ignores phases from then on and a caption
// caught in the on phase would stay in BlinkColor.
void TCustomStatusPane::SetBlinking(bool blinking) {
    if (blinking == m_blinking) return;
    m_blinking = blinking;
    if (blinking) TBlinkingControlsList::Instance()->Resume();
    if (!blinking) {
        m_currentTextColor = m_normalTextColor;
        Repaint();
    }
}

// Instance() is used unchecked here and in the other blink members, so the list has to exist for
// as long as any pane does; the constructor's registration is what they rely on.
std::uint16_t TCustomStatusPane::BlinkIntervalOff() const { return TBlinkingControlsList::Instance()->OffInterval(); }

void TCustomStatusPane::SetBlinkIntervalOff(std::uint16_t interval) {
    TBlinkingControlsList::Instance()->SetOffInterval(interval);
}

std::uint16_t TCustomStatusPane::BlinkIntervalOn() const { return TBlinkingControlsList::Instance()->OnInterval(); }

void TCustomStatusPane::SetBlinkIntervalOn(std::uint16_t interval) {
    TBlinkingControlsList::Instance()->SetOnInterval(interval);
}

void TCustomStatusPane::SetBorderWidth(int width) {
    // The clamp comes before the comparison: -5 on a pane whose border is already 0 counts as no
    // change and repaints nothing.
    width = std::max(width, 0);
    if (width == m_borderWidth) return;
    m_borderWidth = width;
    Invalidate();
}

void TCustomStatusPane::SetCaptionOffset(int offset) {
    if (offset == m_captionOffset) return;
    m_captionOffset = offset;
    Invalidate();
    UpdateAutoWidth();
}

// Turned on, the flag makes ParentColorChanged copy Color() into the fill; turned off, the fill
// keeps its last colour and the pane is only repainted.
void TCustomStatusPane::SetParentFillColor(bool parentFillColor) {
    if (parentFillColor == m_parentFillColor) return;
    m_parentFillColor = parentFillColor;
    if (Parent() && !isLoading()) ParentColorChanged();
}

void TCustomStatusPane::SetFillColor(TColor color) {
    if (color == m_fillColor) return;
    m_fillColor = color;
    // With the flag still on, the next ColorChanged or ParentColorChanged would overwrite the
    // chosen colour with Color().
    m_parentFillColor = false;
    Invalidate();
}

void TCustomStatusPane::SetFlatColor(TColor color) {
    if (color == m_flatColor) return;
    m_flatColor = color;
    Invalidate();
}

void TCustomStatusPane::SetFlatColorAdjustment(int adjustment) {
    if (adjustment == m_flatColorAdjustment) return;
    m_flatColorAdjustment = adjustment;
    Invalidate();
}

void TCustomStatusPane::SetFrameStyle(TFrameStyle style) {
    if (style == m_frameStyle) return;
    m_frameStyle = style;
    Invalidate();
}

// The old link is undone completely before the new one is made, so the pane is never registered
// with two controllers. The free notification lets Notification clear the pointer if the
// controller is destroyed first.
void TCustomStatusPane::SetFrameController(TFrameController* controller) {
    if (m_frameController) {
        m_frameController->UnregisterControl(this);
        RemoveFreeNotification(m_frameController);
    }
    m_frameController = controller;
    if (m_frameController) {
        m_frameController->RegisterControl(this);
        FreeNotification(m_frameController);
    }
}

void TCustomStatusPane::Paint() {
    PaintPaneFrame();
    PaintCaption(Caption());
    // The controls painted after this one may stand over the caption: the
    // next change draws it whole, over them, as the caption's own drawing does.
    m_drawnCaption.reset();
}

void TCustomStatusPane::PaintPaneFrame() {
    TCanvas& canvas = *Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(Rect{0, 0, Width(), Height()});
    // The whole pane has been filled, so the border outside r shows Color. A 100 by 20 pane with a
    // border of 1 gives r from 1,1 to 99,19.
    const Rect r = Rect{0, 0, Width(), Height()}.inflate(-m_borderWidth, -m_borderWidth);
    if (m_frameStyle != fsFlat) {
        PaintFrameStyle(canvas, r, m_frameStyle);
        return;
    }
    // The outline of r without its four corner pixels.
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(
        ShiftLightness(m_flatColor, m_flatColorAdjustment, [this](int index) { return platform().systemColor(index); }));
    // Each edge starts one pixel in from its corner. With r from 1,1 to 99,19 and a LineTo that
    // leaves out its end point, as GDI's does, the left edge covers rows 2 to 17, and rows 1 and
    // 18 stay bare.
    canvas.MoveTo(r.left, r.top + 1);
    canvas.LineTo(r.left, r.bottom - 1);
    canvas.MoveTo(r.left + 1, r.top);
    canvas.LineTo(r.right - 1, r.top);
    canvas.MoveTo(r.right - 1, r.top + 1);
    canvas.LineTo(r.right - 1, r.bottom - 1);
    canvas.MoveTo(r.left + 1, r.bottom - 1);
    canvas.LineTo(r.right - 1, r.bottom - 1);
}

Rect TCustomStatusPane::CaptionBounds() const {
    const int inset = m_borderWidth + FrameWidth(m_frameStyle);
    return Rect{0, 0, Width(), Height()}.inflate(-inset, -inset);
}

// Besides returning the layout it leaves the canvas ready to draw, so both caption painters call
// it before TextRect. With a rectangle from 2 to 98 across and an offset of 2, the anchor is x = 5
// on the left, 95 on the right and 50 in the centre, where the offset plays no part.
TCustomStatusPane::CaptionDrawing TCustomStatusPane::prepareCaption() {
    TCanvas& canvas = *Canvas();
    canvas.Font().Assign(*Font());
    canvas.Font().SetColor(m_currentTextColor);
    CaptionDrawing d;
    d.rect = CaptionBounds();
    switch (m_alignment) {
        case taLeftJustify:
            d.anchor = TextAnchor::Left;
            d.at.x = d.rect.left + m_captionOffset + 1;
            break;
        case taRightJustify:
            d.anchor = TextAnchor::Right;
            d.at.x = d.rect.right - m_captionOffset - 1;
            break;
        case taCenter:
            d.anchor = TextAnchor::Center;
            d.at.x = d.rect.left + d.rect.width() / 2;
            break;
    }
    canvas.SetTextAlign(d.anchor);
    // Measured on a fixed sample instead of the caption, so that the line does not move up or down
    // as the text changes. With a top of 2, a height of 16 and text 13 high, y is 2 + 3 / 2 = 3.
    d.at.y = d.rect.top + (d.rect.height() - canvas.TextHeight("Pp")) / 2;
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(m_fillColor);
    d.surface = canvas.surface();
    if (d.surface) d.surfaceSize = d.surface->size();
    d.bounds = BoundsRect();
    d.font = canvas.Font().fontSpec();
    // Resolved colours are kept for the comparison, because a system colour can change its actual
    // value while its symbolic name stays the same.
    d.color = canvas.resolve(m_currentTextColor);
    d.fill = canvas.resolve(m_fillColor);
    return d;
}

void TCustomStatusPane::PaintCaption(const std::string& text) {
    TCanvas& canvas = *Canvas();
    const CaptionDrawing d = prepareCaption();
    // Forgotten before drawing, so that a disabled or unresolvable drawing leaves nothing behind
    // for PaintCaptionChange to build on.
    m_drawnCaption.reset();
    if (!Enabled()) {
        // Embossed: a highlight copy one pixel right and down, the shadow text over it.
        canvas.Font().SetColor(clBtnHighlight);
        canvas.TextRect(d.rect, d.at.x + 1, d.at.y + 1, text);
        canvas.Font().SetColor(clBtnShadow);
        // The first pass has already filled the rectangle; a solid brush here would wipe out the
        // highlight copy beneath the shadow text.
        canvas.Brush().SetStyle(bsClear);
    }
    canvas.TextRect(d.rect, d.at.x, d.at.y, text);
    // Only an opaque caption covers what it is drawn over, so that a part of
    // it can later be drawn alone.
    if (Enabled() && d.surface && d.fill) {
        m_drawnCaption = d;
        m_drawnText = text;
    }
}

void TCustomStatusPane::PaintCaptionChange(const std::string& text) {
    if (!m_drawnCaption || !Enabled()) {
        PaintCaption(text);
        return;
    }
    const CaptionDrawing d = prepareCaption();
    // A different layout, font, colour or surface means the old pixels cannot be reused, so the
    // texts are compared only when the two drawings are equal.
    const std::optional<ColumnRun> columns =
        d == *m_drawnCaption ? Canvas()->TextChange(d.at.x, d.at.y, m_drawnText, text) : std::nullopt;
    if (!columns) {
        PaintCaption(text);
        return;
    }
    // Remembered even if no column needs drawing, so that the next comparison starts from the
    // newest text.
    m_drawnText = text;
    if (columns->isEmpty()) return;
    // Changed columns may reach past the caption area: 90 to 110 in a rectangle ending at 98 is
    // cut to 90 to 98. The text keeps its origin and only the clip narrows, so the characters land
    // where a full drawing puts them.
    const Rect part = Rect{columns->left, d.rect.top, columns->right, d.rect.bottom}.intersect(d.rect);
    if (!part.isEmpty()) Canvas()->TextRect(part, d.at.x, d.at.y, text);
}

int TCustomStatusPane::CalcAutoWidth() {
    const std::string& caption = Caption();
    if (caption.empty()) return m_defaultWidth;
    // Measured on the screen surface, without touching the pane's canvas. A caption 50 wide with a
    // border of 1 and an offset of 2 gives 50 + 2 + 2 + 6 = 60.
    const int w = platform().screenSurface().multiLineTextExtent(Font()->fontSpec(), caption).width;
    return w + 2 * m_borderWidth + m_captionOffset + 6;
}

void TCustomStatusPane::UpdateAutoWidth() {
    if (isLoading() || !AutoSize()) return;
    SetWidth(CalcAutoWidth());
}

void TCustomStatusPane::SetBlinkPhase(bool on) {
    m_currentTextColor = on ? m_blinkColor : m_normalTextColor;
    Repaint();
}

void TCustomStatusPane::BlinkPhase(int phase) {
    if (m_blinking) SetBlinkPhase(phase != 0);
}

void TCustomStatusPane::ColorChanged() {
    TGraphicControl::ColorChanged();
    // Read after the base class has handled the change, since Color() may only be up to date by
    // then.
    if (m_parentFillColor) m_fillColor = Color();
    Invalidate();
}

void TCustomStatusPane::ParentColorChanged() {
    TGraphicControl::ParentColorChanged();
    if (m_parentFillColor) m_fillColor = Color();
    Invalidate();
}

void TCustomStatusPane::FontChanged() {
    TGraphicControl::FontChanged();
    // While loading, the colour and width are left to Loaded, which takes both once the properties
    // are in.
    if (isLoading()) return;
    takeFontColor();
    UpdateAutoWidth();
}

void TCustomStatusPane::TextChanged() {
    // Returns ahead of the base class as well, so a quiet store passes nothing on.
    if (m_quietCaption) return;
    TGraphicControl::TextChanged();
    Invalidate();
    UpdateAutoWidth();
}

void TCustomStatusPane::MouseEnter() {
    TGraphicControl::MouseEnter();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TCustomStatusPane::MouseLeave() {
    TGraphicControl::MouseLeave();
    if (OnMouseLeave) OnMouseLeave(this);
}

void TCustomStatusPane::Loaded() {
    TGraphicControl::Loaded();
    m_normalTextColor = m_currentTextColor = Font()->Color();
    UpdateAutoWidth();
}

void TCustomStatusPane::Notification(TComponent* component, Operation operation) {
    TGraphicControl::Notification(component, operation);
    // Only the pointer is dropped; the controller is going away, so the pane does not call
    // UnregisterControl on it.
    if (operation == opRemove && component == m_frameController) m_frameController = nullptr;
}

// Works because SetCaption reports the change before it returns. The caller has to draw the new
// text itself. The flag is a plain bool, so calls must not nest.
void TCustomStatusPane::storeCaptionQuietly(const std::string& caption) {
    m_quietCaption = true;
    SetCaption(caption);
    m_quietCaption = false;
}

void TCustomStatusPane::takeFontColor() {
    m_normalTextColor = Font()->Color();
    // A blinking pane keeps the colour of its present phase; the new one appears at the next off
    // phase or when blinking stops.
    if (!m_blinking) m_currentTextColor = m_normalTextColor;
}

}  // namespace hl
