/*
 * Turns a cursor's name into its number by searching a fixed table from the top, so an unlisted
 * name yields no value instead of falling back to a default cursor.
 */
#include "ui/cursor_names.h"

#include <array>
#include <utility>

#include "ui/property_values.h"

namespace hl {

std::optional<TCursor> cursorFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, TCursor>, 22> names{{
        {"crDefault", crDefault},
        {"crNone", -1},
        {"crArrow", -2},
        {"crCross", -3},
        {"crIBeam", -4},
        {"crSizeNESW", -6},
        {"crSizeNS", -7},
        {"crSizeNWSE", -8},
        {"crSizeWE", -9},
        {"crUpArrow", -10},
        {"crHourGlass", -11},
        {"crDrag", crDrag},
        {"crNoDrop", -13},
        {"crHSplit", -14},
        {"crVSplit", -15},
        {"crMultiDrag", -16},
        {"crSQLWait", -17},
        {"crNo", -18},
        {"crAppStart", -19},
        {"crHelp", -20},
        {"crHandPoint", -21},
        {"crSizeAll", -22},
    }};
    // Because sameName ignores case, "CRHELP" gives -20 just as "crHelp" does.
    for (const auto& [n, cursor] : names)
        if (property_values::sameName(n, name)) return cursor;
    return std::nullopt;
}

}  // namespace hl
