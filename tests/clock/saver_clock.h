#pragma once
// The saver window's clock settings, for tests and benchmarks that need the
// face the user sees without building the whole window.
#include "clock/analog_clock.h"

namespace hl {

/// Gives a clock the settings the saver window's definition stores for
/// AnalogClock1, at the given size (its design size 444 x 395 by default).
inline void configureSaverClock(TAnalogClock& clock, int width = 444, int height = 395) {
    clock.SetBounds(0, 0, width, height);
    clock.SetBevelInner(bvNone);
    clock.SetBevelOuter(bvNone);
    clock.SetColor(16116479);
    clock.Font()->SetName("Times New Roman");
    clock.Font()->SetHeight(-31);
    clock.Font()->SetColor(6029497);
    clock.Font()->SetStyle(fontStyleBit(fsBold));
    clock.SetParentFont(false);
    clock.SetSpiderClock(true);
    clock.SetSecJump(true);
    clock.SetHrStyle(hsNumber);
    clock.SetMinStyle(hsCircle);
    clock.SetHrSize(28);
    clock.SetMinSize(3);
    clock.SetColorHr(clWhite);
    clock.SetColorHandHr(11955455);
    clock.SetColorHandMin(14135039);
    clock.SetColorHandSec(12615935);
    clock.SetWidthHandMin(7);
    clock.SetWidthHandHr(10);
    clock.SetCenterSize(10);
    clock.SetCenterCol(clWhite);
}

}  // namespace hl
