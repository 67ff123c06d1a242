#pragma once
// The due times of a periodic timer's ticks, kept in phase, with ticks let pass.
#include <cstdint>

namespace hl {

/// The ticks of one periodic timer, as a backend keeps them. Tick k (k = 1,
/// 2, ...) of a timer started at `start` is due at start + k x interval,
/// whenever the ticks before it ran: a tick run late drops the ticks that
/// fell due meanwhile, without moving the ones after them. The timer's owner
/// may let a number of coming ticks pass: the program is not woken for them,
/// they are counted, and the tick after them runs at its own due time.
/// Times are in the backend's unit, the same for every argument.
class TickSchedule {
public:
    TickSchedule(std::int64_t start, std::int64_t interval);

    std::int64_t interval() const { return m_interval; }
    /// When the next tick to run is due.
    std::int64_t nextRun() const { return m_start + std::int64_t(m_run) * m_interval; }
    /// The tick due at nextRun() runs at `now` (its due time or later): the
    /// ticks let pass before it are counted, those due since it are dropped.
    void run(std::int64_t now);
    /// Lets the next `count` ticks not yet due pass (the letting pass before
    /// ends first, counting what it let pass so far).
    void skip(std::int64_t now, unsigned count);
    /// Ends the letting pass: the ticks it let pass that are due by `now`
    /// are counted, and the next tick due after them runs.
    void endSkip(std::int64_t now);
    /// The ticks counted as let pass since the last call; ends the letting pass.
    unsigned takeSkipped(std::int64_t now);

private:
    /// The number of ticks due by `now`.
    std::uint64_t dueBy(std::int64_t now) const;

    std::int64_t m_start;
    std::int64_t m_interval;
    std::uint64_t m_next = 1;  // the first tick neither run nor counted
    std::uint64_t m_run = 1;   // the next tick to run; the ticks from m_next up to it are let pass
    std::uint64_t m_skipped = 0;
};

}  // namespace hl
