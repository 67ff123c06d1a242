#pragma once
// A headless platform with an application on it, for tests of forms and their controls.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "ui/application.h"
#include "ui/form.h"

namespace hl::test {

/// The platform (the headless backend or one derived from it) and the
/// application a test starts from.
template <class PlatformT>
class UiFixtureOn : public ::testing::Test {
protected:
    explicit UiFixtureOn(HeadlessOptions options = {}) : platform(options), app(platform) {}

    /// A shown borderless form at (left, top) with the given client size.
    TForm* shownForm(int left, int top, int width, int height) {
        TForm* form = app.CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        form->Show();
        platform.processPending();
        return form;
    }

    PlatformT platform;
    TApplication app;
};

/// The fixture of the framework's tests, on the plain headless backend.
using UiFixture = UiFixtureOn<HeadlessPlatform>;

}  // namespace hl::test
