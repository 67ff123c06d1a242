/*
 * Keeps a font's description, colour and line styles and publishes them as named properties.
 * Setters return early on an equal value and otherwise store before running OnChange, so a handler
 * reads the new state. The point size has no storage of its own: it is derived from the height.
 */
#include "ui/font.h"

#include "core/rounding.h"
#include "core/wrapping.h"
#include "ui/properties.h"

namespace hl {

const ClassInfo& TFont::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TFont>("TFont", nullptr, [](PropertyTableBuilder<TFont>& p) {
        p.enumeration("Charset", &TFont::CharsetValue, &TFont::SetCharset, {"ANSI_CHARSET", "DEFAULT_CHARSET"},
                      Charset::Default);
        p.color("Color", &TFont::Color, &TFont::SetColor, clWindowText);
        p.integer("Height", &TFont::Height, &TFont::SetHeight);
        p.string("Name", &TFont::Name, &TFont::SetName);
        // Size and Height write the same field, so when a definition stores both, the one applied
        // last decides.
        p.integer("Size", &TFont::Size, &TFont::SetSize);
        p.set("Style", &TFont::Style, &TFont::SetStyle, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, 0u);
    });
    return info;
}

void TFont::SetName(const std::string& name) {
    if (name == m_spec.name) return;
    m_spec.name = name;
    changed();
}

void TFont::SetHeight(int height) {
    if (height == m_spec.height) return;
    m_spec.height = height;
    changed();
}

// The sign flips: height -11 at 96 pixels per inch gives 11 x 72 / 96 = 8.25, rounded to 8; a
// positive cell height reads as a negative size.
int TFont::Size() const { return wrapNeg(mulDiv(m_spec.height, 72, m_pixelsPerInch)); }

void TFont::SetSize(int points) { SetHeight(heightFromPoints(points, m_pixelsPerInch)); }

void TFont::SetColor(TColor color) {
    if (color == m_color) return;
    m_color = color;
    changed();
}

TFontStyles TFont::Style() const {
    TFontStyles s = 0;
    if (m_spec.bold) s |= fontStyleBit(fsBold);
    if (m_spec.italic) s |= fontStyleBit(fsItalic);
    if (m_underline) s |= fontStyleBit(fsUnderline);
    if (m_strikeOut) s |= fontStyleBit(fsStrikeOut);
    return s;
}

void TFont::SetStyle(TFontStyles style) {
    if (style == Style()) return;
    m_spec.bold = style & fontStyleBit(fsBold);
    m_spec.italic = style & fontStyleBit(fsItalic);
    m_underline = style & fontStyleBit(fsUnderline);
    m_strikeOut = style & fontStyleBit(fsStrikeOut);
    changed();
}

void TFont::SetCharset(Charset charset) {
    if (charset == m_spec.charset) return;
    m_spec.charset = charset;
    changed();
}

void TFont::Assign(const TFont& other) {
    if (&other == this) return;
    // Compared before the copy, since afterwards both sides would be equal. The resolution is not
    // copied: height -12 reads as 9 points at 96 pixels per inch but 6 at 144.
    const bool same = m_spec == other.m_spec && m_color == other.m_color && m_underline == other.m_underline &&
                      m_strikeOut == other.m_strikeOut;
    m_spec = other.m_spec;
    m_color = other.m_color;
    m_underline = other.m_underline;
    m_strikeOut = other.m_strikeOut;
    if (!same) changed();
}

void TFont::changed() {
    if (OnChange) OnChange();
}

}  // namespace hl
