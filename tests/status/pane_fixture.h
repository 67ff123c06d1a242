#pragma once
// A headless run with a shown form to put status panes on.
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_platform.h"
#include "tests/support/ui_fixture.h"

namespace hl::test {

/// The platform (headless, or recording what windows draw), an application
/// and a shown borderless 200 x 100 form at the screen's top-left corner.
template <class PlatformT>
class PaneFixtureOn : public UiFixtureOn<PlatformT> {
protected:
    explicit PaneFixtureOn(HeadlessOptions options = {})
        : UiFixtureOn<PlatformT>(options), form(this->shownForm(0, 0, 200, 100)) {}

    /// A pane of class P on the form at the given bounds.
    template <class P>
    P* pane(const Rect& bounds) {
        P* p = new P(form);
        p->SetParent(form);
        p->SetBoundsRect(bounds);
        return p;
    }

    TForm* form;
};

/// Panes drawn by the raster canvas: pixels can be read back.
class PaneFixture : public PaneFixtureOn<HeadlessPlatform> {
protected:
    using PaneFixtureOn::PaneFixtureOn;
    Rgb pixel(int x, int y) { return platform.clientImage(form->window()).at(x, y); }
};

/// Panes drawn on recording surfaces: the operations can be read back.
class RecordingPaneFixture : public PaneFixtureOn<RecordingPlatform> {
protected:
    using PaneFixtureOn::PaneFixtureOn;
    RecordingSurface& log() { return RecordingPlatform::recording(form->window()); }
};

}  // namespace hl::test
