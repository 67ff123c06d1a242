/*
 * Changes of caption, font and AutoSize lead to adjustBounds, which measures the whole caption on
 * the screen surface and resizes the label; changes of alignment and transparency just ask for a
 * repaint. Paint splits the caption into lines and draws them one under another on the control's
 * canvas. Measuring is put off while the label loads, and Loaded makes up for it.
 */
#include "ui/label.h"

#include <string>
#include <vector>

#include "ui/platform.h"
#include "ui/properties.h"

namespace hl {

namespace {

/// The lines of a text broken at CR LF, a lone LF or a lone CR.
std::vector<std::string> splitLines(const std::string& text) {
    // Starts with one empty line, so an empty text still gives one line and a trailing break gives
    // an empty last one: "a\r\nb\n" becomes a, b and an empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

}  // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    // The base setter is named outright to store the flag alone; TLabel::SetAutoSize would go on
    // to adjustBounds.
    TControl::SetAutoSize(true);
    SetBounds(0, 0, 65, 13);
}

const ClassInfo& TLabel::StaticClassInfo() {
    static const ClassInfo info =
        ClassInfo::build<TLabel>("TLabel", &TGraphicControl::StaticClassInfo(), [](PropertyTableBuilder<TLabel>& p) {
            p.enumeration("Alignment", &TLabel::Alignment, &TLabel::SetAlignment,
                          {"taLeftJustify", "taRightJustify", "taCenter"}, taLeftJustify);
            // SetAutoSize is virtual, so this pointer to the base's member still reaches
            // TLabel::SetAutoSize and its resizing.
            p.boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, true);
            p.boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false);
        });
    return info;
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent == m_transparent) return;
    m_transparent = transparent;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize == AutoSize()) return;
    TControl::SetAutoSize(autoSize);
    adjustBounds();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    adjustBounds();
}

void TLabel::TextChanged() {
    TGraphicControl::TextChanged();
    adjustBounds();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    adjustBounds();
}

void TLabel::adjustBounds() {
    if (!AutoSize() || isLoading()) return;
    const Size size = platform().screenSurface().multiLineTextExtent(Font()->fontSpec(), Caption());
    adjustSize(size.width, size.height);
}

void TLabel::Paint() {
    TCanvas& canvas = *Canvas();
    const Rect r{0, 0, Width(), Height()};
    if (!m_transparent) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(r);
    }
    canvas.Brush().SetStyle(bsClear);
    // Copied at every paint, which also brings back the label's own colour after a disabled paint
    // left clBtnShadow in the canvas font.
    canvas.Font().Assign(*Font());
    const std::vector<std::string> lines = splitLines(Caption());
    // Every line is one line of the font high (an empty text measures nothing, a space does).
    const int lineHeight = canvas.TextHeight(" ");
    // The anchor the text is aligned to, not always its left end: in a label 65 wide it is 0, 65
    // or 32.
    int x = 0;
    switch (m_alignment) {
        case taLeftJustify:
            canvas.SetTextAlign(TextAnchor::Left);
            break;
        case taRightJustify:
            canvas.SetTextAlign(TextAnchor::Right);
            x = r.right;
            break;
        case taCenter:
            canvas.SetTextAlign(TextAnchor::Center);
            x = r.right / 2;
            break;
    }
    int y = 0;
    for (const std::string& line : lines) {
        if (!Enabled()) {
            // Disabled: embossed, a highlight copy under the shadow text.
            canvas.Font().SetColor(clBtnHighlight);
            canvas.TextRect(r, x + 1, y + 1, line);
            canvas.Font().SetColor(clBtnShadow);
        }
        canvas.TextRect(r, x, y, line);
        y += lineHeight;
    }
}

}  // namespace hl
