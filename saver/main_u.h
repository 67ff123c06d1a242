#pragma once
// Tmain: the saver window, which covers the display and closes on input.
#include <string>
#include <string_view>

#include "clock/analog_clock.h"
#include "decor/gradient_band.h"
#include "status/clock_status.h"
#include "ui/custom_panel.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"

namespace hl {

/// The saver window (form `main`). It is built from its definition
/// (saver/main.def); on activation it covers its monitor, moves into the
/// topmost band and hides the cursor; a key, a button or a pointer movement
/// of 3 pixels on both axes closes it and ends the program.
class Tmain : public TForm {
public:
    /// Builds the window from its definition with the classes registered in
    /// the owning application; DefinitionError when the definition fails.
    /// On the primary monitor.
    explicit Tmain(TComponent* owner);
    /// On the given monitor.
    Tmain(TComponent* owner, const Monitor& monitor);
    /// Builds the window from another definition of it, `text` named
    /// `definitionName` (the shipped one with some values changed); the
    /// text must outlive the window.
    Tmain(TComponent* owner, std::string_view text, const std::string& definitionName);

    /// The client size the saver window is designed at (saver/main.def).
    static Size DesignClientSize();
    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    // Controls, set from the definition.
    TClockStatus* ClockStatus1 = nullptr;
    TGradientBand* GradientBand3 = nullptr;
    TPanel* Panel2 = nullptr;
    TAnalogClock* AnalogClock1 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label2 = nullptr;

    /// The mouse reference point; both at -1: none yet.
    int FRefX = -1;
    int FRefY = -1;

    // Handlers named by the definition.
    /// Takes over the screen: the whole monitor, topmost, cursor hidden.
    void FormActivate(TComponent* Sender);
    void FormClick(TComponent* Sender);
    void FormKeyDown(TComponent* Sender, int& Key, TShiftState Shift);
    void FormKeyPress(TComponent* Sender, char16_t& Key);
    void FormMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    /// The first position after activation becomes the reference point; a
    /// later one more than 2 pixels from it on both axes closes the window.
    void FormMouseMove(TComponent* Sender, TShiftState Shift, int X, int Y);
    /// Frees the window, shows the cursor again and ends the program.
    void FormClose(TComponent* Sender, TCloseAction& Action);

protected:
    /// Covers the new monitor and is painted whole; at other pixels per
    /// inch the window is first built anew from its definition, as it would
    /// be on that monitor. The pointer's next position is the reference
    /// point again.
    void MonitorChanged(const Monitor& previous) override;
    /// Nothing: the window covers its monitor, and follows it when the
    /// monitors are told to have changed.
    void nativeResolutionChanged(int, const std::optional<Rect>&) override {}

private:
    /// Places the window on its monitor's whole rectangle.
    void CoverMonitor();
    /// Frees every control and reads the definition again.
    void Rebuild();
    void SetTopMost(bool topMost);
    /// Drives the cursor display count below zero.
    void HideCursor();
    /// Raises the cursor display count to zero or more.
    void RestoreCursor();

    std::string_view m_definition;
    std::string m_definitionName;
};

}  // namespace hl
