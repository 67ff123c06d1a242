/*
 * Builds the window from the definition text linked into the program. The class table pairs the
 * names that text uses with the members they stand for, so a renamed control or handler must
 * change in both places. The button only asks for a close; ending the program is left to
 * FormClose.
 */
#include "about/config_u.h"

#include <string_view>

#include "ui/application.h"
#include "ui/properties.h"

// The window definition, compiled in from about/config.def.
extern const char aboutConfigDefinition[];
extern const unsigned aboutConfigDefinition_size;

namespace hl {

Tconfig::Tconfig(TComponent* owner) : TForm(owner) {
    // The length is passed explicitly, so the text needs no terminating zero.
    ReadDefinition(std::string_view(aboutConfigDefinition, aboutConfigDefinition_size), "about/config.def");
}

const ClassInfo& Tconfig::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<Tconfig>(
        "Tconfig", &TForm::StaticClassInfo(), [](PropertyTableBuilder<Tconfig>&) {},
        [](MethodTableBuilder<Tconfig>& m) {
            m.field("Label2", &Tconfig::Label2);
            m.field("SpeedButton1", &Tconfig::SpeedButton1);
            m.field("Panel1", &Tconfig::Panel1);
            m.method("SpeedButton1Click", &Tconfig::SpeedButton1Click);
            m.method("FormClose", &Tconfig::FormClose);
        });
    return info;
}

void Tconfig::SpeedButton1Click(TComponent*) { Close(); }

void Tconfig::FormClose(TComponent*, TCloseAction& Action) {
    Action = caFree;
    // With no owner, or one that is not the application, the cast gives null and the program is
    // not told to end.
    if (auto* application = dynamic_cast<TApplication*>(Owner())) application->Terminate();
}

}  // namespace hl
