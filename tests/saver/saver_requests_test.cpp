// What the saver asks of the window system on activation and on input:
// its window placed once, the quit message posted once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "saver/main_u.h"
#include "startup/register_program_classes.h"
#include "tests/support/forwarding_window.h"
#include "ui/application.h"

namespace hl {
namespace {

/// A headless window that notes each place and size it is given, where
/// it has somewhere to note them.
class PlacementNoting : public ForwardingWindow {
public:
    PlacementNoting(std::unique_ptr<NativeWindow> inner, std::vector<Rect>* placements)
        : ForwardingWindow(std::move(inner)), m_placements(placements) {}
    void setBounds(const Rect& client) override {
        if (m_placements) m_placements->push_back(client);
        ForwardingWindow::setBounds(client);
    }
    Surface& surface() override { return inner().surface(); }

private:
    std::vector<Rect>* m_placements;
};

/// The headless backend noting the places its top-level windows are given
/// and counting the quit messages posted.
class RequestCounting : public HeadlessPlatform {
public:
    std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                               WindowEvents& events) override {
        NativeWindow* innerParent = parent ? &static_cast<PlacementNoting*>(parent)->inner() : nullptr;
        return std::make_unique<PlacementNoting>(HeadlessPlatform::createWindow(params, innerParent, events),
                                                 parent ? nullptr : &placements);
    }
    void postQuit() override {
        ++quits;
        HeadlessPlatform::postQuit();
    }

    std::vector<Rect> placements;
    int quits = 0;
};

TEST(SaverRequests, ActivationPlacesTheWindowOnceAndAKeyPostsQuitOnce) {
    struct Case {
        const char* name;
        int key;
        char16_t character;
    };
    const Case cases[] = {{"a letter", 'A', u'a'}, {"Shift alone", 16, 0}};
    for (const Case& c : cases) {
        RequestCounting platform;
        TApplication application(platform);
        registerProgramClasses(application.Classes());
        application.CreateForm<Tmain>();
        platform.setMessageLoopScript([&] {
            // Centred at its design size when shown, then the whole display.
            EXPECT_EQ(platform.placements,
                      (std::vector<Rect>{Rect::fromBounds(116, 97, 792, 574), Rect{0, 0, 1024, 768}}))
                << c.name;
            platform.keyDown(c.key, 0, c.character);
            EXPECT_EQ(platform.quits, 1) << c.name;
        });
        application.Run();
    }
}

}  // namespace
}  // namespace hl
