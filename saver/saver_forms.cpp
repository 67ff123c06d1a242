#include "saver/saver_forms.h"

#include <algorithm>

#include "saver/main_u.h"
#include "ui/application.h"

namespace hl {

SaverForms::SaverForms(TApplication& application) : TComponent(&application), m_application(application) {
    const std::vector<Monitor> monitors = platform().monitors();
    m_main = application.CreateForm<Tmain>(monitors.front());
    FreeNotification(m_main);
    for (auto it = monitors.begin() + 1; it != monitors.end(); ++it) addForm(*it);
    platform().setMonitorChangeHandler([this] { monitorsChanged(); });
}

SaverForms::~SaverForms() { platform().setMonitorChangeHandler({}); }

void SaverForms::addForm(const Monitor& monitor) {
    Tmain* form = m_application.CreateForm<Tmain>(monitor);
    FreeNotification(form);
    m_others.push_back(form);
    form->Show();
}

void SaverForms::monitorsChanged() {
    std::vector<Monitor> monitors = platform().monitors();
    if (m_main && m_main->monitor() != monitors.front()) m_main->setMonitor(monitors.front());
    // A form whose monitor is still there (and not the primary) stays; the
    // others go, and each monitor left without a form gets one.
    std::vector<Monitor> uncovered(monitors.begin() + 1, monitors.end());
    const std::vector<Tmain*> others = m_others;
    for (Tmain* form : others) {
        const auto kept = std::find(uncovered.begin(), uncovered.end(), form->monitor());
        if (kept != uncovered.end())
            uncovered.erase(kept);
        else
            form->Free();
    }
    for (const Monitor& monitor : uncovered) addForm(monitor);
    // A window shown takes the keyboard; it goes back to the main form,
    // which stays while the others may go.
    if (m_main && !uncovered.empty()) m_main->SetFocus();
}

void SaverForms::Notification(TComponent* component, Operation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == m_main) m_main = nullptr;
    m_others.erase(std::remove(m_others.begin(), m_others.end(), component), m_others.end());
}

}  // namespace hl
