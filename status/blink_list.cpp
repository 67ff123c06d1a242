#include "status/blink_list.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "status/status_pane.h"

namespace hl {
namespace {

// The shared list; it lives while at least one status pane does.
std::unique_ptr<TBlinkingControlsList> sharedList;

}  // namespace

TBlinkingControlsList::TBlinkingControlsList(Platform& platform)
    : m_timer(platform, m_offInterval) {
    m_timer.OnTimer = [this](TComponent*) { Tick(); };
}

TBlinkingControlsList::~TBlinkingControlsList() = default;

void TBlinkingControlsList::Register(TCustomStatusPane* pane) {
    if (!sharedList) sharedList.reset(new TBlinkingControlsList(pane->platform()));
    sharedList->m_panes.push_back(pane);
}

void TBlinkingControlsList::Unregister(TCustomStatusPane* pane) {
    if (!sharedList) return;
    std::vector<TCustomStatusPane*>& panes = sharedList->m_panes;
    panes.erase(std::remove(panes.begin(), panes.end(), pane), panes.end());
    if (panes.empty()) sharedList.reset();
}

TBlinkingControlsList* TBlinkingControlsList::Instance() { return sharedList.get(); }

std::uint16_t TBlinkingControlsList::OffInterval() const { return m_offInterval; }

void TBlinkingControlsList::SetOffInterval(std::uint16_t interval) {
    countSkippedTicks();
    m_offInterval = interval;
}

std::uint16_t TBlinkingControlsList::OnInterval() const { return m_onInterval; }

void TBlinkingControlsList::SetOnInterval(std::uint16_t interval) {
    countSkippedTicks();
    m_onInterval = interval;
}

void TBlinkingControlsList::Resume() { countSkippedTicks(); }

// Ticks are let pass only while both phases are equally long, so none of
// them would have changed the timer's interval.
void TBlinkingControlsList::countSkippedTicks() {
    if (m_timer.TakeSkippedTicks() % 2 == 1) m_blinkPhase = m_blinkPhase == 0 ? 1 : 0;
}

void TBlinkingControlsList::Tick() {
    countSkippedTicks();
    if (m_blinkPhase == 0) {
        m_blinkPhase = 1;
        if (m_timer.Interval() != m_onInterval) m_timer.SetInterval(m_onInterval);
    } else {
        m_blinkPhase = 0;
        if (m_timer.Interval() != m_offInterval) m_timer.SetInterval(m_offInterval);
    }
    // By index: a pane may leave the list while the phase is passed on.
    bool blinking = false;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i]->BlinkQuery() != 1) continue;
        blinking = true;
        m_panes[i]->BlinkPhase(m_blinkPhase);
    }
    if (!blinking && m_onInterval == m_offInterval && m_timer.Interval() == m_onInterval)
        m_timer.SkipTicks(std::numeric_limits<unsigned>::max());
}

}  // namespace hl
