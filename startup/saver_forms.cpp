#include "startup/saver_forms.h"

#include <algorithm>

#include "saver/main_u.h"
#include "ui/application.h"

namespace hl {

namespace {

const Monitor* findMonitor(const std::vector<Monitor>& monitors, MonitorId id) {
    const auto it = std::find_if(monitors.begin(), monitors.end(), [id](const Monitor& m) { return m.id == id; });
    return it == monitors.end() ? nullptr : &*it;
}

}  // namespace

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

void SaverForms::follow(Tmain& form, const Monitor& monitor) {
    if (form.monitor() != monitor) form.setMonitor(monitor);
}

void SaverForms::monitorsChanged() {
    const std::vector<Monitor> monitors = platform().monitors();
    // With no monitor at all (a compositor's last output unplugged) the
    // forms wait as they are for one to come.
    if (monitors.empty()) return;
    // The main form stays on its monitor while that is there; when it goes,
    // the main form takes the primary's place.
    if (m_main) {
        const Monitor* own = findMonitor(monitors, m_main->monitor().id);
        follow(*m_main, own ? *own : monitors.front());
    }
    std::vector<Monitor> uncovered;
    for (const Monitor& monitor : monitors) {
        if (!m_main || monitor.id != m_main->monitor().id) uncovered.push_back(monitor);
    }
    // A form whose monitor is still there (and not the main form's) stays
    // and follows it; the others go.
    const std::vector<Tmain*> others = m_others;
    for (Tmain* form : others) {
        const auto kept = std::find_if(uncovered.begin(), uncovered.end(),
                                       [form](const Monitor& m) { return m.id == form->monitor().id; });
        if (kept == uncovered.end()) {
            form->Free();
            continue;
        }
        follow(*form, *kept);
        uncovered.erase(kept);
    }
    for (const Monitor& monitor : uncovered) addForm(monitor);
    // Whatever came or went, the keyboard is the main form's.
    if (m_main) m_main->SetFocus();
}

void SaverForms::Notification(TComponent* component, Operation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == m_main) m_main = nullptr;
    m_others.erase(std::remove(m_others.begin(), m_others.end(), component), m_others.end());
}

}  // namespace hl
