/*
 * Runs the saver's main form on a headless platform, takes one screenshot and reads the matching
 * places and colours from the form's controls. Rectangles are summed in logical pixels through the
 * parents, then scaled to device pixels to fit the screenshot; the clock's own measures stay
 * logical.
 */
#include "tests/e2e_wine/headless_saver_picture.h"

#include "saver/main_u.h"
#include "tests/support/program_window.h"

namespace hl {

namespace {

constexpr unsigned kLeadIn = 2000;  // ms the saver runs before the picture

/// The control's bounds on the screen, through its parents' places.
Rect onScreen(const TControl& control) {
    // BoundsRect counts from the parent's corner, so every ancestor's Left and Top is added: a
    // control at 10 in a panel at 100 on a form at 0 starts at 110.
    Rect bounds = control.BoundsRect();
    for (const TControl* parent = control.Parent(); parent; parent = parent->Parent())
        bounds = bounds.offset(parent->Left(), parent->Top());
    return bounds;
}

}  // namespace

SaverPicture drawSaverHeadless(Size display, const SystemTime& start, int pixelsPerInch) {
    HeadlessOptions options;
    options.display = display;
    options.pixelsPerInch = pixelsPerInch;
    options.start = start;
    test::ProgramWindow<Tmain> saver(options);
    const Tmain* form = saver.form;

    SaverPicture picture;
    picture.scale = DeviceScale::forPixelsPerInch(pixelsPerInch);
    const DeviceScale& scale = picture.scale;
    saver.run([&] {
        saver.platform.advance(kLeadIn);
        picture.screen = saver.platform.screenshot();
        picture.dateLine = scale.toDevice(onScreen(*form->ClockStatus1));
        picture.panel = scale.toDevice(onScreen(*form->Panel2));
        // At 192 pixels per inch the scale is 2, so the band's 91 logical pixels of height become
        // 182.
        picture.band = scale.toDevice(onScreen(*form->GradientBand3));
        picture.pictures = {scale.toDevice(onScreen(*form->Image5)), scale.toDevice(onScreen(*form->Image1))};
        picture.windowColor = plainRgb(form->Color());
        picture.dateLineColor = plainRgb(form->ClockStatus1->Color());

        const TAnalogClock& clock = *form->AnalogClock1;
        const Rect clockBounds = onScreen(clock);
        picture.faceColor = plainRgb(clock.Color());
        picture.face = clock.layout();
        // Not scaled, because face is logical too: callers add face.CenterX to clockOrigin.x first
        // and convert the sum with scale.
        picture.clockOrigin = Point{clockBounds.left, clockBounds.top};
        picture.hrSize = clock.HrSize();
        picture.minSize = clock.MinSize();
        picture.centerSize = clock.CenterSize();
        picture.centerColor = plainRgb(clock.CenterCol());
        picture.numeralColor = plainRgb(clock.Font()->Color());
        picture.handColors = {plainRgb(clock.ColorHandHr()), plainRgb(clock.ColorHandMin()),
                              plainRgb(clock.ColorHandSec())};
    });
    return picture;
}

}  // namespace hl
