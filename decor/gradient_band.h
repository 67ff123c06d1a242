#pragma once
// TGradientBand: a windowless band shaded between two colours along its length.
#include "decor/shading.h"
#include "ui/graphic_control.h"

namespace hl {

/// Where along a gradient band its highlight colour lies.
enum THighlightLocation { hlCenter, hlUpperLeft, hlLowerRight };

/// The direction a gradient band runs in.
enum TOrientation { orHorizontal, orVertical };

/// A windowless control showing a shading along its length between its
/// Color and its HighlightColor, which lies at one end or on the middle line.
class TGradientBand : public TGraphicControl {
public:
    explicit TGradientBand(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TColor HighlightColor() const { return m_highlightColor; }
    virtual void SetHighlightColor(TColor color);
    THighlightLocation HighlightLocation() const { return m_highlightLocation; }
    virtual void SetHighlightLocation(THighlightLocation location);
    bool ShowGradient() const { return m_showGradient; }
    virtual void SetShowGradient(bool show);
    TOrientation Orientation() const { return m_orientation; }
    /// While the window definition loads, only stores the value; otherwise
    /// also exchanges width and height.
    virtual void SetOrientation(TOrientation orientation);

    void Loaded() override;
    void ColorChanged() override;
    void Paint() override;

private:
    /// Sets ShadeStyle, FirstColor and SecondColor from Orientation,
    /// HighlightLocation and the two colours.
    void DeriveShading();
    /// The part of the client area the parent can show, in client coordinates.
    Rect ShownRect() const;

    TColor m_highlightColor = clHighlight;
    THighlightLocation m_highlightLocation = hlCenter;
    TOrientation m_orientation = orHorizontal;
    bool m_showGradient = true;

    TShadeStyle m_shadeStyle = shColumnsFromMiddle;
    TColor m_firstColor = clBtnFace;
    TColor m_secondColor = clHighlight;
};

}  // namespace hl
