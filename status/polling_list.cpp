/*
 * Keeps the program's polling panes and their one timer in a file-level pointer, which Register
 * fills and Unregister empties. A tick runs PollPanes, which polls the visible panes, asks each
 * how many further polls it can miss, and has the timer skip the smallest number. Resume ends such
 * a skip when a pane may need a poll sooner.
 */
#include "status/polling_list.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "status/polling_status.h"

namespace hl {
namespace {

// The shared list; it lives while at least one polling pane does.
std::unique_ptr<TPollingList> sharedList;

}  // namespace

TPollingList::TPollingList(Platform& platform)
    : m_platform(platform), m_timer(platform, 500, [this] { PollPanes(); }) {
    m_platform.setLocaleChangeHandler([this] { LocaleChanged(); });
}

TPollingList::~TPollingList() { m_platform.setLocaleChangeHandler({}); }

void TPollingList::Register(TPollingStatus* pane) {
    if (!sharedList) sharedList.reset(new TPollingList(pane->platform()));
    sharedList->m_panes.push_back(pane);
    sharedList->Resume();
}

void TPollingList::Unregister(TPollingStatus* pane) {
    if (!sharedList) return;
    std::vector<TPollingStatus*>& panes = sharedList->m_panes;
    panes.erase(std::remove(panes.begin(), panes.end(), pane), panes.end());
    if (panes.empty()) sharedList.reset();
}

TPollingList* TPollingList::Instance() { return sharedList.get(); }

void TPollingList::SetActive(bool active) {
    if (active != m_timer.Enabled()) m_timer.SetEnabled(active);
}

void TPollingList::SetInterval(std::uint16_t interval) {
    if (interval != m_timer.Interval()) m_timer.SetInterval(interval);
}

void TPollingList::PollPanes() {
    m_timer.TakeSkippedTicks();  // polls let pass, which would have changed nothing
    const std::size_t count = m_panes.size();
    // The count taken before the loop leaves panes registered by a poll for the next tick; the
    // second test keeps the index in range when a poll shortens the list.
    for (std::size_t i = 0; i < count && i < m_panes.size(); ++i)
        if (m_panes[i]->Visible()) m_panes[i]->Poll();
    // With no visible pane the maximum stays, so ticks pass until Resume.
    unsigned quiet = std::numeric_limits<unsigned>::max();
    for (const TPollingStatus* pane : m_panes)
        if (pane->Visible()) quiet = std::min(quiet, pane->QuietPolls(m_timer.Interval()));
    if (quiet > 0) m_timer.SkipTicks(quiet);
}

void TPollingList::Resume() { m_timer.TakeSkippedTicks(); }

void TPollingList::LocaleChanged() {
    for (std::size_t i = 0; i < m_panes.size(); ++i) m_panes[i]->LocaleChanged();
    Resume();
}

}  // namespace hl
