/*
 * Tracks a periodic timer by tick numbers, so a late run never shifts later due times. Skipping
 * opens a gap between the first unsettled tick and the next to run; running or ending the skip
 * closes it and adds to the count.
 */
#include "core/tick_schedule.h"

#include <algorithm>
#include <limits>

namespace hl {

TickSchedule::TickSchedule(std::int64_t start, std::int64_t interval)
    : m_start(start), m_interval(std::max<std::int64_t>(interval, 1)) {}

std::uint64_t TickSchedule::dueBy(std::int64_t now) const {
    return now < m_start ? 0 : std::uint64_t((now - m_start) / m_interval);
}

void TickSchedule::run(std::int64_t now) {
    m_skipped += m_run - m_next;
    // With start 0 and interval 10, tick 1 run at 35 makes tick 4 next.
    m_next = m_run = std::max(m_run + 1, dueBy(now) + 1);
}

void TickSchedule::skip(std::int64_t now, unsigned count) {
    endSkip(now);
    m_run = m_next + count;
}

void TickSchedule::endSkip(std::int64_t now) {
    // Capped at m_run, because that tick is to run, not be counted.
    const std::uint64_t passed = std::min(m_run, std::max(m_next, dueBy(now) + 1));
    m_skipped += passed - m_next;
    m_next = m_run = passed;
}

unsigned TickSchedule::takeSkipped(std::int64_t now) {
    endSkip(now);
    const std::uint64_t skipped = std::min<std::uint64_t>(m_skipped, std::numeric_limits<unsigned>::max());
    m_skipped = 0;
    return unsigned(skipped);
}

}  // namespace hl
