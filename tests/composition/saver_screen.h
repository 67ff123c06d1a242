#pragma once
// The whole saver window built from its definition on a headless display.
#include <functional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "saver/main_u.h"
#include "ui/application.h"

namespace hl {

class TControl;

/// The saver window made as the program makes it (its classes registered by
/// the program, the window built from saver/main.def) on a headless display
/// of the given size; run() shows and activates it, serves its first paint
/// and then runs the script.
class SaverScreen {
public:
    explicit SaverScreen(Size display);

    void run(std::function<void()> script);
    /// The window's control of that name; the test fails when there is none.
    TControl& control(const std::string& name) const;

    HeadlessPlatform platform;
    TApplication application;
    Tmain* form = nullptr;
};

}  // namespace hl
