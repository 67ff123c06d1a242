#pragma once
// The blink timer shared by every status pane of the program.
#include <cstdint>
#include <vector>

#include "ui/timer.h"

namespace hl {

class TCustomStatusPane;

/// The one blink list of the program: the panes in order of registration and
/// the blink timer, whose ticks switch the phase and pass it to every
/// blinking pane, so that all blink in step. The first pane's registration
/// creates it, the last one's removal destroys it with its timer. While no
/// pane blinks and both phases are equally long, its ticks are let pass and
/// counted: the phase they switch is kept, and the timer's next due tick
/// runs once a pane starts blinking.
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
    std::uint16_t OffInterval() const;
    void SetOffInterval(std::uint16_t interval);
    /// Length of the blink-colour phase (ms), from the next phase change on.
    std::uint16_t OnInterval() const;
    void SetOnInterval(std::uint16_t interval);
    /// A pane starts blinking: the ticks let pass are counted, and the next
    /// due tick runs.
    void Resume();

private:
    explicit TBlinkingControlsList(Platform& platform);
    void Tick();
    /// Switches the phase for every tick let pass.
    void countSkippedTicks();

    std::uint8_t m_blinkPhase = 1;
    std::vector<TCustomStatusPane*> m_panes;
    std::uint16_t m_offInterval = 500;
    std::uint16_t m_onInterval = 500;
    TTimer m_timer;
};

}  // namespace hl
