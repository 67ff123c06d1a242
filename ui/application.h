#pragma once
// TApplication: the root of every ownership chain and the message loop.
#include <string>
#include <utility>

#include "ui/class_registry.h"
#include "ui/component.h"

namespace hl {

class TForm;

/// The application: holds the platform, owns the forms, runs the message
/// loop. The first form created is the main form; the window system's
/// request to close the application closes it.
class TApplication : public TComponent {
public:
    explicit TApplication(Platform& platform);
    ~TApplication() override;

    const std::string& Title() const { return m_title; }
    /// Names the application; the window system shows it apart from the
    /// windows (the Windows task-bar button).
    void SetTitle(const std::string& title);

    /// Creates a form owned by the application, passing the form's
    /// constructor any further arguments. The first one becomes the main form
    /// and gets its native window at once, hidden.
    template <class F, class... Args>
    F* CreateForm(Args&&... args) {
        F* form = new F(this, std::forward<Args>(args)...);
        formCreated(form);
        return form;
    }
    TForm* MainForm() const { return m_mainForm; }

    /// Shows the main form and runs the message loop
    /// until the quit message.
    void Run();
    /// Posts the quit message that ends the message loop, the first time.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    /// The classes window definitions may name; the framework's own are
    /// registered from the start.
    ClassRegistry& Classes() { return m_classes; }

    void Notification(TComponent* component, Operation operation) override;

private:
    void formCreated(TForm* form);

    std::string m_title;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
    ClassRegistry m_classes;
};

}  // namespace hl
