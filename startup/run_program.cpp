/*
 * Builds the application, opens the windows of the mode the first argument chooses and runs the
 * message loop; with no mode it returns without opening one.
 */
#include "startup/run_program.h"

#include "about/config_u.h"
#include "saver/main_u.h"
#include "startup/saver_forms.h"
#include "startup/command_line.h"
#include "startup/register_program_classes.h"
#include "startup/run_mode.h"
#include "ui/application.h"

namespace hl {

int runProgram(Platform& platform, const std::vector<std::string>& arguments) {
    TApplication application(platform);
    // Must precede the forms below, whose definitions name these classes.
    registerProgramClasses(application.Classes());
    application.SetTitle("Horalune - Merivane");
    // No arguments become an empty string, which chooseRunMode maps to Configure.
    const std::string firstArgument = upperCaseAscii(arguments.empty() ? std::string() : arguments.front());
    switch (chooseRunMode(firstArgument)) {
        case RunMode::Saver:
            // Not leaked: the constructor makes the application its owner.
            new SaverForms(application);
            application.Run();
            break;
        case RunMode::Configure:
            application.CreateForm<Tconfig>();
            application.Run();
            break;
        case RunMode::None:
            break;
    }
    return 0;
}

Size saverDesignSize() { return Tmain::DesignClientSize(); }

}  // namespace hl
