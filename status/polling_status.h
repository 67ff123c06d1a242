#pragma once
// TPollingStatus: a status pane polled on the shared poll timer.
#include <cstdint>

#include "status/status_pane.h"

namespace hl {

/// A status pane that the shared polling list polls on every tick of its
/// timer. Active and Interval belong to that list: every polling pane reads
/// and writes the same values.
class TPollingStatus : public TCustomStatusPane {
public:
    explicit TPollingStatus(TComponent* owner);
    ~TPollingStatus() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    /// Whether the shared poll timer runs.
    bool Active() const;
    void SetActive(bool active);
    /// The shared poll timer's interval (ms); 0 stops the polls.
    std::uint16_t Interval() const;
    void SetInterval(std::uint16_t interval);

    /// Called after every poll of this pane.
    TNotifyEvent OnTimerExpired;

    /// One tick of the poll timer: fires OnTimerExpired.
    virtual void Poll();
    /// The user's locale settings changed; the base does nothing.
    virtual void LocaleChanged() {}
    /// How many of the coming polls, `interval` ms apart or sooner, cannot
    /// change what this pane shows or tells, asked right after a poll: the
    /// base pane's polls change nothing unless OnTimerExpired is set.
    virtual unsigned QuietPolls(unsigned interval) const;

protected:
    /// A pane shown again is polled from the next tick on.
    void visibleChanged() override;
};

}  // namespace hl
