/*
 * Sorts the frame styles into three widths, 0, 1 and 2; styles not named get 2.
 */
#include "status/pane_common.h"

namespace hl {

int FrameWidth(TFrameStyle style) {
    switch (style) {
        case fsNone:
        case fsFlatRounded:
            return 0;
        case fsFlat:
        case fsStatus:
        case fsPopup:
            return 1;
        default:
            return 2;
    }
}

}  // namespace hl
