#pragma once
// One of the program's windows built from its definition on a headless display.
#include <functional>
#include <utility>

#include "platform/headless/headless_platform.h"
#include "startup/register_program_classes.h"
#include "ui/application.h"

namespace hl::test {

/// The window class Form made as the program makes it (the program's classes
/// registered, the window built from its definition) on a headless display
/// (or one derived from it); run() serves the application's message loop,
/// whose script is the test.
template <class Form, class PlatformT = HeadlessPlatform>
class ProgramWindow {
public:
    explicit ProgramWindow(HeadlessOptions options = {}) : platform(options), application(platform) {
        registerProgramClasses(application.Classes());
        form = application.CreateForm<Form>();
    }

    /// Shows the window, serves its first paint, then runs the script.
    void run(std::function<void()> script) {
        platform.setMessageLoopScript(std::move(script));
        application.Run();
    }
    /// True once the application has asked its message loop to end.
    bool closed() const { return platform.quitPosted(); }

    PlatformT platform;
    TApplication application;
    Form* form = nullptr;
};

}  // namespace hl::test
