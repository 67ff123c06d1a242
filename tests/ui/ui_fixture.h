#pragma once
// A headless platform with an application on it, for the framework's tests.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "ui/application.h"
#include "ui/form.h"

namespace hl::test {

/// The platform and the application every framework test starts from.
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(HeadlessOptions options = {}) : platform(options), app(platform) {}

    /// A shown borderless form at (left, top) with the given client size.
    TForm* shownForm(int left, int top, int width, int height) {
        TForm* form = app.CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        form->Show();
        platform.processPending();
        return form;
    }

    HeadlessPlatform platform;
    TApplication app;
};

}  // namespace hl::test
