#include "status/blink_list.h"

#include <algorithm>
#include <memory>

#include "status/status_pane.h"

namespace hl {
namespace {

// The shared list; it lives while at least one status pane does.
std::unique_ptr<TBlinkingControlsList> sharedList;

}  // namespace

TBlinkingControlsList::TBlinkingControlsList(Platform& platform)
    : m_timer(platform, m_offInterval, [this] { Tick(); }) {}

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

void TBlinkingControlsList::Tick() {
    if (m_blinkPhase == 0) {
        m_blinkPhase = 1;
        if (m_timer.Interval() != m_onInterval) m_timer.SetInterval(m_onInterval);
    } else {
        m_blinkPhase = 0;
        if (m_timer.Interval() != m_offInterval) m_timer.SetInterval(m_offInterval);
    }
    // By index: a pane may leave the list while the phase is passed on.
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i]->BlinkQuery() == 1) m_panes[i]->BlinkPhase(m_blinkPhase);
}

}  // namespace hl
