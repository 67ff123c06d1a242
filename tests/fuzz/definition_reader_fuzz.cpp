// libFuzzer target: the definition reader on arbitrary text, with every class
// of the program's windows registered, on a headless display. Every input must
// either build a window or be rejected with a DefinitionError naming this
// definition and one of its lines; any other exception is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "clock/register_classes.h"
#include "decor/register_classes.h"
#include "platform/headless/headless_platform.h"
#include "status/register_classes.h"
#include "ui/application.h"
#include "ui/definition_error.h"
#include "ui/definition_reader.h"
#include "ui/form.h"
#include "ui/properties.h"
#include "ui/property_values.h"

namespace hl {
namespace {

/// A window that publishes the handlers of both of the program's windows,
/// doing nothing in them; the roots below give it the windows' class names.
class TFuzzWindow : public TForm {
public:
    using TForm::TForm;

    void FormActivate(TComponent*) {}
    void FormClick(TComponent*) {}
    void FormKeyDown(TComponent*, int&, TShiftState) {}
    void FormKeyPress(TComponent*, char16_t&) {}
    void FormMouseDown(TComponent*, TMouseButton, TShiftState, int, int) {}
    void FormMouseMove(TComponent*, TShiftState, int, int) {}
    void FormClose(TComponent*, TCloseAction&) {}
    void SpeedButton1Click(TComponent*) {}

    template <class T>
    static ClassInfo build(const char* name) {
        return ClassInfo::build<T>(
            name, &TForm::StaticClassInfo(), [](PropertyTableBuilder<T>&) {},
            [](MethodTableBuilder<T>& m) {
                m.method("FormActivate", &T::FormActivate);
                m.method("FormClick", &T::FormClick);
                m.method("FormKeyDown", &T::FormKeyDown);
                m.method("FormKeyPress", &T::FormKeyPress);
                m.method("FormMouseDown", &T::FormMouseDown);
                m.method("FormMouseMove", &T::FormMouseMove);
                m.method("FormClose", &T::FormClose);
                m.method("SpeedButton1Click", &T::SpeedButton1Click);
            });
    }
};

/// The root of a saver window definition.
class TFuzzMain : public TFuzzWindow {
public:
    using TFuzzWindow::TFuzzWindow;
    static const ClassInfo& StaticClassInfo() {
        static const ClassInfo info = build<TFuzzMain>("Tmain");
        return info;
    }
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }
};

/// The root of an about window definition.
class TFuzzConfig : public TFuzzWindow {
public:
    using TFuzzWindow::TFuzzWindow;
    static const ClassInfo& StaticClassInfo() {
        static const ClassInfo info = build<TFuzzConfig>("Tconfig");
        return info;
    }
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }
};

/// The display and application every input is read on.
struct Host {
    Host() : application(platform) {
        registerClockClasses(application.Classes());
        registerStatusClasses(application.Classes());
        registerDecorClasses(application.Classes());
    }
    HeadlessPlatform platform;
    TApplication application;
};

}  // namespace
}  // namespace hl

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hl;
    static Host host;
    const std::string name = "fuzz.def";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    TForm* form = nullptr;
    try {
        const DefinitionObject object = parseDefinition(text, name);
        if (property_values::sameName(object.className, "Tconfig"))
            form = new TFuzzConfig(&host.application);
        else
            form = new TFuzzMain(&host.application);
        DefinitionReader(host.application.Classes()).apply(*form, object, name);
    } catch (const DefinitionError& e) {
        if (e.definition() != name || e.line() < 1 || e.line() > lines) __builtin_trap();
    }
    if (form) form->Free();
    return 0;
}
