#pragma once
// TLabel: a windowless control showing a text of one or more lines.
#include "ui/graphic_control.h"

namespace hl {

/// A text label. The caption may hold several lines, split at CR LF (or a
/// lone LF or CR); with AutoSize the label takes the width of the widest line
/// and the height of all lines, keeping its left and top. When not
/// Transparent it first fills its rectangle with its Color, which follows the
/// parent's by default. It never takes the keyboard focus.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    void SetAutoSize(bool autoSize) override;

    void Paint() override;
    void Loaded() override;
    void TextChanged() override;
    void FontChanged() override;

private:
    void adjustBounds();

    TAlignment m_alignment = taLeftJustify;
    bool m_transparent = false;
};

}  // namespace hl
