/*
 * Copies a canvas's drawing state on construction and writes it back on destruction, so nested
 * savers unwind in reverse order.
 */
#include "ui/canvas_state_saver.h"

namespace hl {

TCanvasStateSaver::TCanvasStateSaver(TCanvas& canvas)
    : m_canvas(canvas),
      m_pen(canvas.Pen()),
      m_brush(canvas.Brush()),
      m_font(canvas.Font().PixelsPerInch()),
      m_textAlign(canvas.TextAlign()),
      m_origin(canvas.Origin()),
      m_clipRect(canvas.ClipRect()) {
    // The initialiser gives the font only its resolution; this copies its settings.
    m_font.Assign(canvas.Font());
}

TCanvasStateSaver::~TCanvasStateSaver() {
    m_canvas.Pen() = m_pen;
    m_canvas.Brush() = m_brush;
    m_canvas.Font().Assign(m_font);
    m_canvas.SetTextAlign(m_textAlign);
    m_canvas.SetOrigin(m_origin);
    m_canvas.SetClipRect(m_clipRect);
}

}  // namespace hl
