#pragma once
// TFont: the font of a control or a canvas.
#include <functional>
#include <string>

#include "core/color.h"
#include "core/font.h"
#include "ui/persistent.h"

namespace hl {

/// Font styles, a bit set: bit (1 << style).
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned;
constexpr TFontStyles fontStyleBit(TFontStyle s) { return 1u << unsigned(s); }

/// A font description with its colour; reports every change through OnChange.
/// Size in points and Height in pixels convert at the screen's pixels per inch.
class TFont : public TPersistent {
public:
    explicit TFont(int pixelsPerInch = 96) : m_pixelsPerInch(pixelsPerInch) {}

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    const std::string& Name() const { return m_spec.name; }
    void SetName(const std::string& name);
    /// Negative: character height; positive: cell height (pixels).
    int Height() const { return m_spec.height; }
    void SetHeight(int height);
    /// The size in points: -Height x 72 / pixels per inch, rounded.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    Charset CharsetValue() const { return m_spec.charset; }
    void SetCharset(Charset charset);
    int PixelsPerInch() const { return m_pixelsPerInch; }

    /// Takes every setting of `other` (one change notice at most).
    void Assign(const TFont& other);
    /// The description as drawn.
    const FontSpec& fontSpec() const { return m_spec; }

    /// Called after every change.
    std::function<void()> OnChange;

private:
    void changed();

    FontSpec m_spec;
    TColor m_color = clWindowText;
    bool m_underline = false;
    bool m_strikeOut = false;
    int m_pixelsPerInch;
};

}  // namespace hl
