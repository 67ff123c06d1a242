#include "ui/application.h"

#include "ui/form.h"
#include "ui/platform.h"
#include "ui/register_classes.h"

namespace hl {

TApplication::TApplication(Platform& platform) : TComponent(platform) {
    registerUiClasses(m_classes);
    platform.setApplicationCloseHandler([this] {
        if (m_mainForm) m_mainForm->Close();
    });
}

void TApplication::SetTitle(const std::string& title) {
    m_title = title;
    platform().setApplicationTitle(title);
}

TApplication::~TApplication() {
    // The handler captured this, so it is withdrawn before the object goes.
    platform().setApplicationCloseHandler({});
    // The forms go while the application is still whole, so that it hears of
    // each removal.
    markDestroying();
    while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
}

void TApplication::formCreated(TForm* form) {
    if (!m_mainForm) {
        m_mainForm = form;
        form->HandleNeeded();
    }
    if (form->Visible()) form->UpdateShowing();
}

void TApplication::Run() {
    if (m_mainForm) m_mainForm->Show();
    platform().runMessageLoop();
}

void TApplication::Terminate() {
    // Asked again (each close asks, and a key brings a character after it),
    // the quit message is already on its way.
    if (m_terminated) return;
    m_terminated = true;
    platform().postQuit();
}

void TApplication::Notification(TComponent* component, Operation operation) {
    TComponent::Notification(component, operation);
    // Clearing the pointer keeps Run and the close handler from using a removed form.
    if (operation == opRemove && component == m_mainForm) m_mainForm = nullptr;
}

}  // namespace hl
