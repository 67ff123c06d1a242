#include "tests/clock_display/x11_saver_run.h"

#include <cstdlib>

#include "saver/main_u.h"
#include "startup/register_program_classes.h"
#include "ui/application.h"
// Last: Xlib's macros (KeyPress and the like) would clash with the names above.
#include "platform/x11/x11_platform.h"

namespace hl {

X11SaverRun::X11SaverRun(Size screen, const std::vector<std::string>& serverArguments)
    : m_server(screen.width, screen.height, 24, serverArguments) {
    if (!m_server.running()) return;
    // The backend connects to $DISPLAY, as the program does.
    setenv("DISPLAY", m_server.name().c_str(), 1);
    m_platform = std::make_unique<X11Platform>();
    m_application = std::make_unique<TApplication>(*m_platform);
    registerProgramClasses(m_application->Classes());
    m_application->SetTitle("Horalune - Merivane");
    m_application->CreateForm<Tmain>();
}

// The application, with its windows, goes before the backend it draws on.
X11SaverRun::~X11SaverRun() { m_application.reset(); }

bool X11SaverRun::runFor(std::chrono::milliseconds time) {
    TimerId stretch = 0;
    stretch = m_platform->startTimer(unsigned(time.count()), [this, &stretch] {
        m_platform->stopTimer(stretch);
        m_platform->postQuit();
    });
    if (m_running) {
        m_platform->runMessageLoop();
    } else {
        m_running = true;
        m_application->Run();
    }
    // The saver may have ended the loop before the stretch did.
    m_platform->stopTimer(stretch);
    return saver() != nullptr;
}

std::uint64_t X11SaverRun::bytesPushed() const { return m_platform->pusher().bytesPushed(); }

std::uint64_t X11SaverRun::windowBytes() const {
    const Tmain* window = saver();
    if (window == nullptr) return 0;
    return std::uint64_t(m_platform->pusher().bytesPerLine(window->ClientWidth())) *
           std::uint64_t(window->ClientHeight());
}

void X11SaverRun::syncWithServer() { XSync(m_platform->display().display(), False); }

Tmain* X11SaverRun::saver() const { return static_cast<Tmain*>(m_application->MainForm()); }

}  // namespace hl
