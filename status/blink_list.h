#pragma once
// The blink timer shared by every status pane of the program.
#include <cstdint>
#include <vector>

#include "status/list_timer.h"

namespace hl {

class TCustomStatusPane;

/// The one blink list of the program: the panes in order of registration and
/// the blink timer, whose ticks switch the phase and pass it to every
/// blinking pane, so that all blink in step. The first pane's registration
/// creates it, the last one's removal destroys it with its timer.
class TBlinkingControlsList {
public:
    /// Registers a pane, creating the list (on the pane's platform) if there is none.
    static void Register(TCustomStatusPane* pane);
    /// Removes a pane; the list goes with its last pane.
    static void Unregister(TCustomStatusPane* pane);
    /// The list, or null while no pane exists.
    static TBlinkingControlsList* Instance();

    ~TBlinkingControlsList();

    std::uint8_t BlinkPhase() const { return m_blinkPhase; }
    /// Length of the normal-colour phase (ms), from the next phase change on.
    std::uint16_t OffInterval() const { return m_offInterval; }
    void SetOffInterval(std::uint16_t interval) { m_offInterval = interval; }
    /// Length of the blink-colour phase (ms), from the next phase change on.
    std::uint16_t OnInterval() const { return m_onInterval; }
    void SetOnInterval(std::uint16_t interval) { m_onInterval = interval; }

private:
    explicit TBlinkingControlsList(Platform& platform);
    void Tick();

    std::uint8_t m_blinkPhase = 1;
    std::vector<TCustomStatusPane*> m_panes;
    std::uint16_t m_offInterval = 500;
    std::uint16_t m_onInterval = 500;
    ListTimer m_timer;
};

}  // namespace hl
