/*
 * Builds the saver window on a headless display whose clock starts at 13:05:09, and hands each
 * test's script to the message loop.
 */
#include "tests/composition/saver_screen.h"

#include <stdexcept>

#include "startup/register_program_classes.h"
#include "ui/control.h"

namespace hl {
namespace {

HeadlessOptions optionsFor(Size display) {
    HeadlessOptions options;
    options.display = display;
    options.start = SystemTime{2004, 5, 4, 13, 5, 9, 0};
    return options;
}

}  // namespace

SaverScreen::SaverScreen(Size display) : platform(optionsFor(display)), application(platform) {
    // Comes before CreateForm, which builds the window out of these classes.
    registerProgramClasses(application.Classes());
    form = application.CreateForm<Tmain>();
}

void SaverScreen::run(std::function<void()> script) {
    // Set before Run, whose message loop runs it.
    platform.setMessageLoopScript(std::move(script));
    application.Run();
}

TControl& SaverScreen::control(const std::string& name) const {
    // A component that is no TControl gives null too, so it throws like a missing one.
    auto* control = dynamic_cast<TControl*>(form->FindComponent(name));
    if (!control) throw std::runtime_error("the saver window has no control " + name);
    return *control;
}

}  // namespace hl
