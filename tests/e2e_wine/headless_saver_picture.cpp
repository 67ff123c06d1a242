#include "tests/e2e_wine/headless_saver_picture.h"

#include "platform/headless/headless_platform.h"
#include "saver/main_u.h"
#include "startup/register_program_classes.h"
#include "ui/application.h"

namespace hl {

namespace {

constexpr unsigned kLeadIn = 2000;  // ms the saver runs before the picture

/// The control's bounds on the screen, through its parents' places.
Rect onScreen(const TControl& control) {
    Rect bounds = control.BoundsRect();
    for (const TControl* parent = control.Parent(); parent; parent = parent->Parent())
        bounds = bounds.offset(parent->Left(), parent->Top());
    return bounds;
}

}  // namespace

SaverPicture drawSaverHeadless(Size display, const SystemTime& start) {
    HeadlessOptions options;
    options.display = display;
    options.start = start;
    HeadlessPlatform platform(options);
    TApplication application(platform);
    registerProgramClasses(application.Classes());
    Tmain* form = application.CreateForm<Tmain>();

    SaverPicture picture;
    platform.setMessageLoopScript([&] {
        platform.advance(kLeadIn);
        picture.screen = platform.screenshot();
        picture.dateLine = onScreen(*form->ClockStatus1);
        picture.panel = onScreen(*form->Panel2);
        picture.band = onScreen(*form->GradientBand3);
        picture.pictures = {onScreen(*form->Image5), onScreen(*form->Image1)};
        picture.windowColor = plainRgb(form->Color());
        picture.dateLineColor = plainRgb(form->ClockStatus1->Color());

        const TAnalogClock& clock = *form->AnalogClock1;
        const Rect clockBounds = onScreen(clock);
        picture.faceColor = plainRgb(clock.Color());
        picture.face = clock.layout();
        picture.clockOrigin = Point{clockBounds.left, clockBounds.top};
        picture.hrSize = clock.HrSize();
        picture.minSize = clock.MinSize();
        picture.centerSize = clock.CenterSize();
        picture.centerColor = plainRgb(clock.CenterCol());
        picture.numeralColor = plainRgb(clock.Font()->Color());
        picture.handColors = {plainRgb(clock.ColorHandHr()), plainRgb(clock.ColorHandMin()),
                              plainRgb(clock.ColorHandSec())};
    });
    application.Run();
    return picture;
}

}  // namespace hl
