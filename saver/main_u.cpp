#include "saver/main_u.h"

#include <cstdlib>
#include <string_view>

#include "core/device_scale.h"
#include "ui/application.h"
#include "ui/properties.h"

// The window definition, compiled in from saver/main.def.
extern const char saverMainDefinition[];
extern const unsigned saverMainDefinition_size;

namespace hl {

Tmain::Tmain(TComponent* owner)
    : Tmain(owner, std::string_view(saverMainDefinition, saverMainDefinition_size), "saver/main.def") {}

// The definition is read in the body, after the control pointers have got their null defaults;
// those initialisers would otherwise wipe what reading sets. The text is kept as a view, not a
// copy, because Rebuild reads it again.
Tmain::Tmain(TComponent* owner, std::string_view text, const std::string& definitionName)
    : TForm(owner), m_definition(text), m_definitionName(definitionName) {
    ReadDefinition(m_definition, m_definitionName);
}

Tmain::Tmain(TComponent* owner, const Monitor& monitor)
    : TForm(owner, monitor),
      m_definition(saverMainDefinition, saverMainDefinition_size),
      m_definitionName("saver/main.def") {
    ReadDefinition(m_definition, m_definitionName);
}

Size Tmain::DesignClientSize() {
    return TForm::DesignClientSize(std::string_view(saverMainDefinition, saverMainDefinition_size), "saver/main.def");
}

const ClassInfo& Tmain::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<Tmain>(
        "Tmain", &TForm::StaticClassInfo(), [](PropertyTableBuilder<Tmain>&) {},
        [](MethodTableBuilder<Tmain>& m) {
            // The definition reaches these members through the quoted names, so a member renamed
            // in C++ must keep its string here unless the definition changes with it.
            m.field("ClockStatus1", &Tmain::ClockStatus1);
            m.field("GradientBand3", &Tmain::GradientBand3);
            m.field("Panel2", &Tmain::Panel2);
            m.field("AnalogClock1", &Tmain::AnalogClock1);
            m.field("Image5", &Tmain::Image5);
            m.field("Image1", &Tmain::Image1);
            m.field("Label2", &Tmain::Label2);
            m.method("FormActivate", &Tmain::FormActivate);
            m.method("FormClick", &Tmain::FormClick);
            m.method("FormClose", &Tmain::FormClose);
            m.method("FormKeyDown", &Tmain::FormKeyDown);
            m.method("FormKeyPress", &Tmain::FormKeyPress);
            m.method("FormMouseDown", &Tmain::FormMouseDown);
            m.method("FormMouseMove", &Tmain::FormMouseMove);
        });
    return info;
}

void Tmain::FormActivate(TComponent*) {
    FRefX = -1;
    FRefY = -1;
    CoverMonitor();
    SetTopMost(true);
    HideCursor();
}

void Tmain::CoverMonitor() {
    // Placed at once: the window takes its place and size in one step; the
    // form covers the monitor in logical pixels.
    SetBoundsRect(logicalBounds(monitor()));
}

void Tmain::MonitorChanged(const Monitor& previous) {
    if (monitor().pixelsPerInch != previous.pixelsPerInch) Rebuild();
    CoverMonitor();
    // The pointer at rest has other coordinates now: the next position it
    // reports is the reference point again, as after activation.
    FRefX = -1;
    FRefY = -1;
    Invalidate();
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* windowed = dynamic_cast<TWinControl*>(Components(i))) windowed->Invalidate();
    }
}

// The loop ends only because Free takes a component off this form's list; working from the end
// removes the newest first.
void Tmain::Rebuild() {
    // Scaling the controls where they stand would round each step anew;
    // read again, the definition is scaled once, from its stored values.
    while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
    ReadDefinition(m_definition, m_definitionName);
}

void Tmain::FormClick(TComponent*) { Close(); }

void Tmain::FormKeyDown(TComponent*, int&, TShiftState) { Close(); }

void Tmain::FormKeyPress(TComponent*, char16_t&) { Close(); }

void Tmain::FormMouseDown(TComponent*, TMouseButton, TShiftState, int, int) { Close(); }

void Tmain::FormMouseMove(TComponent*, TShiftState, int X, int Y) {
    // The reference stays put during small movements, so a slow drift adds up. From (100, 100), a
    // move to (150, 102) keeps the window open, while (103, 103) closes it. The subtraction below
    // is done in long long so that distant int coordinates cannot overflow.
    if (FRefX == -1 && FRefY == -1) {
        FRefX = X;
        FRefY = Y;
        return;
    }
    // Far enough on both axes, not on either.
    if (std::abs(static_cast<long long>(X) - FRefX) > 2 && std::abs(static_cast<long long>(Y) - FRefY) > 2) {
        FRefX = X;
        FRefY = Y;
        Close();
    }
}

void Tmain::FormClose(TComponent*, TCloseAction& Action) {
    Action = caFree;
    RestoreCursor();
    // Under an owner that is not the application the window just closes, and nothing is
    // terminated.
    if (auto* application = dynamic_cast<TApplication*>(Owner())) application->Terminate();
}

void Tmain::SetTopMost(bool topMost) { window().setTopMost(topMost); }

// Each call moves the display count by one and returns the new value. From 0 the calls give 1, 0,
// -1 and the loop stops; from -2 the first call gives -1 and the cursor is already hidden.
void Tmain::HideCursor() {
    // The first call shows; only when the cursor is still showing after it
    // is the count lowered until it turns negative.
    if (platform().showCursor(true) < 0) return;
    while (platform().showCursor(false) >= 0) {
    }
}

void Tmain::RestoreCursor() {
    while (platform().showCursor(true) < 0) {
    }
}

}  // namespace hl
