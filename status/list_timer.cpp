/*
 * Runs a callback from a platform timer, which restart replaces whenever the interval or enabled
 * state is set; an m_id of 0 stands for no timer.
 */
#include "status/list_timer.h"

#include <utility>

namespace hl {

ListTimer::ListTimer(Platform& platform, unsigned interval, std::function<void()> tick)
    : m_platform(platform), m_tick(std::move(tick)), m_interval(interval) {
    restart();
}

ListTimer::~ListTimer() {
    if (m_id != 0) m_platform.stopTimer(m_id);
}

void ListTimer::SetEnabled(bool enabled) {
    m_enabled = enabled;
    restart();
}

void ListTimer::SetInterval(unsigned interval) {
    m_interval = interval;
    restart();
}

void ListTimer::SkipTicks(unsigned count) {
    if (m_id != 0) m_platform.skipTicks(m_id, count);
}

unsigned ListTimer::TakeSkippedTicks() { return m_id != 0 ? m_platform.takeSkippedTicks(m_id) : 0; }

void ListTimer::restart() {
    if (m_id != 0) m_platform.stopTimer(m_id);
    m_id = 0;
    // The callback holds this, so the object must stay at its address until the timer is stopped.
    if (m_enabled && m_interval > 0) m_id = m_platform.startTimer(m_interval, [this] { m_tick(); });
}

}  // namespace hl
