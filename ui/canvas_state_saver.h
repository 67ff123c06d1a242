#pragma once
// TCanvasStateSaver: restores a canvas's state when it leaves scope.
#include "ui/canvas.h"

namespace hl {

/// Saves pen, brush, font, text alignment, origin and clip of a canvas and
/// puts them back when destroyed.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& canvas);
    ~TCanvasStateSaver();
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas& m_canvas;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    TextAnchor m_textAlign;
    Point m_origin;
    std::optional<Rect> m_clipRect;
};

}  // namespace hl
