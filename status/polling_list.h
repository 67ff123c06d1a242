#pragma once
// The poll timer shared by every polling pane of the program.
#include <cstdint>
#include <vector>

#include "status/phased_list_timer.h"

namespace hl {

class TPollingStatus;

/// The one polling list of the program: the polling panes in order of
/// registration and the poll timer, whose ticks poll every visible pane and
/// fall on the multiples of its interval in the local time of day. It
/// also passes on the platform's notice that the user's locale settings
/// changed. The first pane's registration creates it (timer enabled, 500 ms),
/// the last one's removal destroys it with its timer. A poll that cannot
/// change what any visible pane shows or tells is let pass, keeping the
/// timer's phase.
class TPollingList {
public:
    /// Registers a pane, creating the list (on the pane's platform) if there is none.
    static void Register(TPollingStatus* pane);
    /// Removes a pane; the list goes with its last pane.
    static void Unregister(TPollingStatus* pane);
    /// The list, or null while no polling pane exists.
    static TPollingList* Instance();

    ~TPollingList();

    bool Active() const { return m_timer.Enabled(); }
    void SetActive(bool active);
    /// The poll timer's interval (ms); 0 stops the polls.
    std::uint16_t Interval() const { return std::uint16_t(m_timer.Interval()); }
    void SetInterval(std::uint16_t interval);

    /// Polls each visible registered pane, in order of registration, then
    /// lets pass the coming polls that no visible pane needs.
    void PollPanes();
    /// A pane's polls may matter sooner than it told: the next due tick polls.
    void Resume();

private:
    explicit TPollingList(Platform& platform);
    void LocaleChanged();

    Platform& m_platform;
    std::vector<TPollingStatus*> m_panes;
    PhasedListTimer m_timer;
};

}  // namespace hl
