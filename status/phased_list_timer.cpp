#include "status/phased_list_timer.h"

#include <algorithm>
#include <utility>

namespace hl {
namespace {

constexpr unsigned kMinimumPeriodMs = 10;
constexpr unsigned kMsPerDay = 86'400'000;

}  // namespace

PhasedListTimer::PhasedListTimer(Platform& platform, unsigned interval, std::function<void()> tick)
    : m_platform(platform), m_tick(std::move(tick)), m_interval(interval), m_timer(platform, 0) {
    m_timer.OnTimer = [this](TComponent*) { this->tick(); };
    startOnPhase();
}

void PhasedListTimer::SetEnabled(bool enabled) {
    m_enabled = enabled;
    startOnPhase();
}

void PhasedListTimer::SetInterval(unsigned interval) {
    m_interval = interval;
    startOnPhase();
}

void PhasedListTimer::SkipTicks(unsigned count) {
    if (!m_toPhase) m_timer.SkipTicks(count);
}

unsigned PhasedListTimer::period() const { return std::max(m_interval, kMinimumPeriodMs); }

unsigned PhasedListTimer::offset() {
    const SystemTime now = m_platform.localTime();
    const unsigned ofDay = unsigned(((now.hour * 60 + now.minute) * 60 + now.second) * 1000 + now.millisecond);
    return ofDay % kMsPerDay % period();
}

void PhasedListTimer::restart(unsigned period) {
    // Stopped first, so that a period equal to the one running starts again from now.
    m_timer.SetEnabled(false);
    m_timer.SetInterval(period);
    m_timer.SetEnabled(m_enabled);
}

void PhasedListTimer::startOnPhase() {
    m_toPhase = m_enabled && m_interval > 0;
    restart(m_toPhase ? period() - offset() : 0);
}

void PhasedListTimer::tick() {
    const unsigned late = offset();
    if (m_toPhase) {
        m_toPhase = false;
        // Set anew within its tick, the timer counts from the deadline the
        // tick was due on, however late it ran: the ticks after it fall on
        // the phase.
        restart(m_interval);
    }
    m_tick();
    // A millisecond more for the time read to the millisecond.
    if (m_enabled && !m_toPhase && m_interval > 0 && late > period() / 4 + 1) startOnPhase();
}

}  // namespace hl
