#pragma once
// TCustomStatusPane: a windowless pane showing one line of text in a framed,
// filled rectangle.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "status/pane_common.h"
#include "ui/graphic_control.h"

namespace hl {

class TFrameController;

/// A windowless control that shows its Caption inside a filled rectangle
/// with a frame, can size itself to the caption and blinks its caption in
/// step with every other pane.
class TCustomStatusPane : public TGraphicControl {
public:
    explicit TCustomStatusPane(TComponent* owner);
    ~TCustomStatusPane() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool autoSize) override;
    int DefaultWidth() const { return m_defaultWidth; }
    void SetDefaultWidth(int width);
    TColor BlinkColor() const { return m_blinkColor; }
    void SetBlinkColor(TColor color);
    bool Blinking() const { return m_blinking; }
    void SetBlinking(bool blinking);
    /// The shared blink list's phase lengths (ms): the same for every pane.
    std::uint16_t BlinkIntervalOff() const;
    void SetBlinkIntervalOff(std::uint16_t interval);
    std::uint16_t BlinkIntervalOn() const;
    void SetBlinkIntervalOn(std::uint16_t interval);
    int BorderWidth() const { return m_borderWidth; }
    /// Values below 0 are taken as 0.
    void SetBorderWidth(int width);
    int CaptionOffset() const { return m_captionOffset; }
    void SetCaptionOffset(int offset);
    bool ParentFillColor() const { return m_parentFillColor; }
    void SetParentFillColor(bool parentFillColor);
    TColor FillColor() const { return m_fillColor; }
    /// Also turns ParentFillColor off.
    void SetFillColor(TColor color);
    TColor FlatColor() const { return m_flatColor; }
    void SetFlatColor(TColor color);
    int FlatColorAdjustment() const { return m_flatColorAdjustment; }
    void SetFlatColorAdjustment(int adjustment);
    TFrameStyle FrameStyle() const { return m_frameStyle; }
    void SetFrameStyle(TFrameStyle style);
    TFrameController* FrameController() const { return m_frameController; }
    /// Links the pane to a controller (null: none); the controller is not owned.
    void SetFrameController(TFrameController* controller);

    /// The colour the caption is drawn in now: the font's or BlinkColor.
    TColor CurrentTextColor() const { return m_currentTextColor; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    /// The frame, then the caption.
    void Paint() override;
    /// Fills the pane with Color and draws its frame inside the border.
    virtual void PaintPaneFrame();
    /// The rectangle the caption is drawn in: inside the border and the frame.
    virtual Rect CaptionBounds() const;
    /// Draws the text as the caption: aligned, on FillColor, clipped to
    /// CaptionBounds, embossed when the pane is disabled.
    virtual void PaintCaption(const std::string& text);
    /// Draws a new caption over the one PaintCaption drew last, redrawing
    /// only the columns of the characters that changed when nothing else of
    /// the drawing changed, the characters keep their cells and no paint
    /// came since (the controls painted after the pane may cover the
    /// caption); the result is the same as PaintCaption's, which it runs in
    /// every other case.
    void PaintCaptionChange(const std::string& text);
    /// The width AutoSize gives: DefaultWidth for an empty caption, else the
    /// caption's width plus the border, the offset and 6. The whole caption
    /// is measured, however long.
    virtual int CalcAutoWidth();
    /// Sets the width by CalcAutoWidth when AutoSize is on (not while loading).
    virtual void UpdateAutoWidth();
    /// Shows the caption in BlinkColor (on) or its normal colour, at once.
    virtual void SetBlinkPhase(bool on);

    /// The blink list's question: 1 while the pane blinks, else 0.
    int BlinkQuery() const { return m_blinking ? 1 : 0; }
    /// The blink list's new phase (0: normal colour), taken while blinking.
    void BlinkPhase(int phase);

    void ColorChanged() override;
    void ParentColorChanged() override;
    void FontChanged() override;
    void TextChanged() override;
    void MouseEnter() override;
    void MouseLeave() override;
    /// While OnMouseEnter or OnMouseLeave is set.
    bool needsPointerLeave() const override { return OnMouseEnter || OnMouseLeave; }
    void Loaded() override;
    void Notification(TComponent* component, Operation operation) override;

protected:
    /// Stores the caption without the text-changed notification (no repaint,
    /// no auto width).
    void storeCaptionQuietly(const std::string& caption);

private:
    /// Where the caption goes and how it is drawn, as PaintCaption sets it up.
    struct CaptionDrawing {
        Surface* surface = nullptr;
        Size surfaceSize;
        Rect bounds;  // the pane's, in its parent
        Rect rect;    // CaptionBounds
        Point at;
        TextAnchor anchor = TextAnchor::Left;
        FontSpec font;
        std::optional<Rgb> color, fill;
        friend bool operator==(const CaptionDrawing&, const CaptionDrawing&) = default;
    };

    // Sets the canvas's font, colours and alignment for the caption and
    // tells where it goes.
    CaptionDrawing prepareCaption();
    // Takes the font's colour as the normal text colour (and as the current
    // one unless blinking).
    void takeFontColor();

    TAlignment m_alignment = taLeftJustify;
    int m_defaultWidth = 40;
    TColor m_blinkColor = clHighlight;
    bool m_blinking = false;
    TColor m_normalTextColor = clWindowText;
    int m_borderWidth = 1;
    int m_captionOffset = 2;
    bool m_parentFillColor = true;
    TColor m_fillColor = clWindow;
    TColor m_flatColor = clBtnShadow;
    int m_flatColorAdjustment = 30;
    TFrameStyle m_frameStyle = fsFlat;
    TFrameController* m_frameController = nullptr;
    TColor m_currentTextColor = clWindowText;
    bool m_quietCaption = false;
    // The last caption drawn opaque and whole, and how.
    std::optional<CaptionDrawing> m_drawnCaption;
    std::string m_drawnText;
};

}  // namespace hl
