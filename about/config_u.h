#pragma once
// Tconfig: the about window of configure mode.
#include "ui/custom_panel.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/speed_button.h"

namespace hl {

/// The about window (form `config`): the product's name, a few lines of
/// text and a flat close button beside a coloured strip, all fixed in its
/// definition (about/config.def). Closing it, by its button or by the
/// window system, ends the program.
class Tconfig : public TForm {
public:
    /// Builds the window from its definition; DefinitionError when it fails.
    explicit Tconfig(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    // Controls, set from the definition.
    TLabel* Label2 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TPanel* Panel1 = nullptr;

    // Handlers named by the definition.
    /// Closes the window.
    void SpeedButton1Click(TComponent* Sender);
    /// Frees the window and ends the program.
    void FormClose(TComponent* Sender, TCloseAction& Action);
};

}  // namespace hl
