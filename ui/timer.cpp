/*
 * Keeps at most one platform timer in step with Enabled and Interval. The constructors and each
 * real change through a setter go through update, which stops the running timer before starting
 * another. m_id is 0 while none runs, and the skip calls then do nothing.
 */
#include "ui/timer.h"

#include "ui/properties.h"

namespace hl {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { update(); }

TTimer::TTimer(Platform& platform, unsigned interval) : TComponent(platform), m_interval(interval) { update(); }

TTimer::~TTimer() {
    // The platform's callback captures this object, so the timer must stop before the object goes.
    if (m_id) platform().stopTimer(m_id);
}

const ClassInfo& TTimer::StaticClassInfo() {
    static const ClassInfo info =
        ClassInfo::build<TTimer>("TTimer", &TComponent::StaticClassInfo(), [](PropertyTableBuilder<TTimer>& p) {
            p.boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true);
            p.integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000);
            p.event("OnTimer", &TTimer::OnTimer);
        });
    return info;
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    update();
}

void TTimer::SetInterval(unsigned interval) {
    if (interval == m_interval) return;
    m_interval = interval;
    update();
}

void TTimer::SkipTicks(unsigned count) {
    if (m_id) platform().skipTicks(m_id, count);
}

unsigned TTimer::TakeSkippedTicks() { return m_id ? platform().takeSkippedTicks(m_id) : 0; }

void TTimer::update() {
    if (m_id) platform().stopTimer(m_id);
    m_id = 0;
    // An Interval of 0 leaves the timer stopped even when Enabled.
    if (m_enabled && m_interval > 0) m_id = platform().startTimer(m_interval, [this] { Timer(); });
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}

}  // namespace hl
