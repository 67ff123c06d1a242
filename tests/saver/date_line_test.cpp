// The date line's new text after a change of second, where the pictures
// stand over part of the caption (displays low enough for the band and the
// pictures to reach it): the caption is drawn over them, as its own whole
// drawing does, never left under them.
#include <gtest/gtest.h>

#include "saver/main_u.h"
#include "tests/support/program_window.h"

namespace hl {
namespace {

using SaverWindow = test::ProgramWindow<Tmain>;

constexpr Rgb fill{255, 128, 192};

TEST(SaverDateLine, ANewSecondShowsTheCaptionOverThePictures) {
    struct Case {
        Size display;
        Point fillPixel;  // a pixel of the caption's uncovered fill, under a picture before the change
    };
    for (const Case c : {Case{{301, 199}, {61, 21}}, Case{{1024, 300}, {100, 40}}, Case{{1024, 100}, {100, 40}}}) {
        SCOPED_TRACE(testing::Message() << c.display.width << "x" << c.display.height);
        HeadlessOptions options;
        options.display = c.display;
        SaverWindow saver(options);
        saver.run([&] {
            Tmain& form = *saver.form;
            const Image painted = saver.platform.screenshot();
            EXPECT_NE(painted.at(c.fillPixel.x, c.fillPixel.y), fill) << "a picture covers the pixel after the paint";
            // The first poll after the change of second draws the new text.
            saver.platform.advance(1000);
            const Image changed = saver.platform.screenshot();
            EXPECT_EQ(changed.at(c.fillPixel.x, c.fillPixel.y), fill);
            // The same as the caption's whole drawing of that text.
            form.ClockStatus1->PaintCaption(form.ClockStatus1->Caption());
            const Image whole = saver.platform.screenshot();
            const Rect line = form.ClockStatus1->BoundsRect().intersect(Rect{0, 0, c.display.width, c.display.height});
            for (int y = line.top; y < line.bottom; ++y)
                for (int x = line.left; x < line.right; ++x)
                    ASSERT_EQ(changed.at(x, y), whole.at(x, y)) << x << "," << y;
        });
    }
}

}  // namespace
}  // namespace hl
