/*
 * Ties a pane to the shared polling list for its whole life: the constructor registers it and the
 * destructor removes it. In between the list exists, which is why the accessors use Instance()
 * without a null check.
 */
#include "status/polling_status.h"

#include <limits>

#include "status/polling_list.h"
#include "ui/properties.h"

namespace hl {

TPollingStatus::TPollingStatus(TComponent* owner) : TCustomStatusPane(owner) { TPollingList::Register(this); }

TPollingStatus::~TPollingStatus() { TPollingList::Unregister(this); }

const ClassInfo& TPollingStatus::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TPollingStatus>(
        "TPollingStatus", &TCustomStatusPane::StaticClassInfo(), [](PropertyTableBuilder<TPollingStatus>& p) {
            p.boolean("Active", &TPollingStatus::Active, &TPollingStatus::SetActive, true);
            p.integer("Interval", &TPollingStatus::Interval, &TPollingStatus::SetInterval, 500);
            p.event("OnTimerExpired", &TPollingStatus::OnTimerExpired);
        });
    return info;
}

bool TPollingStatus::Active() const { return TPollingList::Instance()->Active(); }

void TPollingStatus::SetActive(bool active) { TPollingList::Instance()->SetActive(active); }

std::uint16_t TPollingStatus::Interval() const { return TPollingList::Instance()->Interval(); }

void TPollingStatus::SetInterval(std::uint16_t interval) { TPollingList::Instance()->SetInterval(interval); }

void TPollingStatus::Poll() {
    if (OnTimerExpired) OnTimerExpired(this);
}

// A handler needs each poll, hence 0. Without one the maximum leaves the minimum that PollPanes
// takes to the other panes.
unsigned TPollingStatus::QuietPolls(unsigned) const {
    return OnTimerExpired ? 0 : std::numeric_limits<unsigned>::max();
}

void TPollingStatus::visibleChanged() {
    TCustomStatusPane::visibleChanged();
    // The current skip was worked out without the hidden panes, so it may be too long for one that
    // has just been shown.
    TPollingList::Instance()->Resume();
}

}  // namespace hl
