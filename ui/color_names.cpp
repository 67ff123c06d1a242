/*
 * Translates a colour name into a TColor by scanning a compile-time table. Plain names carry fixed
 * RGB values, while system names carry an index that is turned into RGB later, by
 * TControl::resolve for instance, so they follow the platform's colours at the time of drawing.
 */
#include "ui/color_names.h"

#include <array>
#include <utility>

#include "ui/property_values.h"

namespace hl {

std::optional<TColor> colorFromName(std::string_view name) {
    // The size is written by hand: an entry too many fails to compile, but a size too large leaves
    // value-initialised pairs with empty names at the end. System indexes run from 0 to 24 and
    // then from 26 to 29, so an index can't be worked out from an entry's position.
    static constexpr std::array<std::pair<std::string_view, TColor>, 50> names{{
        {"clBlack", RGB(0, 0, 0)},
        {"clMaroon", RGB(128, 0, 0)},
        {"clGreen", RGB(0, 128, 0)},
        {"clOlive", RGB(128, 128, 0)},
        {"clNavy", RGB(0, 0, 128)},
        {"clPurple", RGB(128, 0, 128)},
        {"clTeal", RGB(0, 128, 128)},
        {"clGray", RGB(128, 128, 128)},
        {"clSilver", RGB(192, 192, 192)},
        {"clRed", RGB(255, 0, 0)},
        {"clLime", RGB(0, 255, 0)},
        {"clYellow", RGB(255, 255, 0)},
        {"clBlue", RGB(0, 0, 255)},
        {"clFuchsia", RGB(255, 0, 255)},
        {"clAqua", RGB(0, 255, 255)},
        {"clWhite", RGB(255, 255, 255)},
        {"clMoneyGreen", RGB(192, 220, 192)},
        {"clSkyBlue", RGB(166, 202, 240)},
        {"clCream", RGB(255, 251, 240)},
        {"clMedGray", RGB(160, 160, 164)},
        {"clNone", clNone},
        {"clScrollBar", systemColor(0)},
        {"clBackground", systemColor(1)},
        {"clActiveCaption", systemColor(2)},
        {"clInactiveCaption", systemColor(3)},
        {"clMenu", systemColor(4)},
        {"clWindow", systemColor(5)},
        {"clWindowFrame", systemColor(6)},
        {"clMenuText", systemColor(7)},
        {"clWindowText", systemColor(8)},
        {"clCaptionText", systemColor(9)},
        {"clActiveBorder", systemColor(10)},
        {"clInactiveBorder", systemColor(11)},
        {"clAppWorkSpace", systemColor(12)},
        {"clHighlight", systemColor(13)},
        {"clHighlightText", systemColor(14)},
        {"clBtnFace", systemColor(15)},
        {"clBtnShadow", systemColor(16)},
        {"clGrayText", systemColor(17)},
        {"clBtnText", systemColor(18)},
        {"clInactiveCaptionText", systemColor(19)},
        {"clBtnHighlight", systemColor(20)},
        {"cl3DDkShadow", systemColor(21)},
        {"cl3DLight", systemColor(22)},
        {"clInfoText", systemColor(23)},
        {"clInfoBk", systemColor(24)},
        {"clHotLight", systemColor(26)},
        {"clGradientActiveCaption", systemColor(27)},
        {"clGradientInactiveCaption", systemColor(28)},
        {"clMenuHighlight", systemColor(29)},
    }};
    // The scan stops at the first match. A result of clNone is a found colour, distinct from the
    // nullopt returned for an unknown name.
    for (const auto& [n, color] : names)
        if (property_values::sameName(n, name)) return color;
    return std::nullopt;
}

}  // namespace hl
