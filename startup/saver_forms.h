#pragma once
// SaverForms: one saver window on every monitor.
#include <vector>

#include "ui/component.h"
#include "ui/platform.h"

namespace hl {

class TApplication;
class Tmain;

/// The saver windows of a run, one on each monitor: the application's main
/// form on the primary monitor, one more form on each other monitor, all
/// built from the same definition. It follows the monitors by their
/// identity: a form whose monitor went is freed, a new monitor gets a form,
/// a monitor whose rectangle or resolution changed has its form placed
/// again, and when the main form's monitor goes it moves onto the primary.
/// After each change the keyboard goes to the main form. Owned by the
/// application.
class SaverForms : public TComponent {
public:
    /// Creates the forms, the main form first; the others are shown at
    /// once, the main form by the application's Run, so that it is shown
    /// last and holds the keyboard focus.
    explicit SaverForms(TApplication& application);
    ~SaverForms() override;

    Tmain* mainForm() const { return m_main; }
    /// The forms on the other monitors, in the order they came.
    const std::vector<Tmain*>& otherForms() const { return m_others; }

    void Notification(TComponent* component, Operation operation) override;

private:
    void monitorsChanged();
    void addForm(const Monitor& monitor);
    /// Places the form on the monitor when it differs from the form's.
    static void follow(Tmain& form, const Monitor& monitor);

    TApplication& m_application;
    Tmain* m_main = nullptr;
    std::vector<Tmain*> m_others;
};

}  // namespace hl
