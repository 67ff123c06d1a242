/*
 * Keeps a pane's caption equal to the formatted local time. Polls, format changes and loading all
 * go through RefreshClockText, which remembers the last text and does no drawing while it stays
 * the same. The millisecond of the last reading also tells how many coming polls can be skipped.
 */
#include "status/clock_status.h"

#include "status/polling_list.h"
#include "ui/platform.h"
#include "ui/properties.h"

namespace hl {

TClockStatus::TClockStatus(TComponent* owner)
    : TPollingStatus(owner), m_dateTimeFormat(platform().localeSettings()) {
    SetWidth(150);
}

const ClassInfo& TClockStatus::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TClockStatus>(
        "TClockStatus", &TPollingStatus::StaticClassInfo(), [](PropertyTableBuilder<TClockStatus>& p) {
            p.string("Format", &TClockStatus::Format, &TClockStatus::SetFormat, "");
            p.event("OnGetDateTime", &TClockStatus::OnGetDateTime);
        });
    return info;
}

void TClockStatus::SetFormat(const std::string& format) {
    if (format == m_format) return;
    m_format = format;
    RefreshClockText();
    Invalidate();
    TPollingList::Instance()->Resume();
}

void TClockStatus::RefreshClockText() {
    const SystemTime local = platform().localTime();
    // Taken before the handler can alter the time, so it follows the platform's clock.
    m_lastMillisecond = local.millisecond;
    TDateTime now = encodeDateTime(local);
    if (OnGetDateTime) OnGetDateTime(this, now);
    std::string text = m_dateTimeFormat.format(m_format, now);
    if (text == m_lastText) return;
    m_lastText = std::move(text);
    storeCaptionQuietly(m_lastText);
    UpdateAutoWidth();
    PaintCaptionChange(m_lastText);
}

void TClockStatus::Paint() {
    storeCaptionQuietly(m_lastText);
    TPollingStatus::Paint();
}

void TClockStatus::Loaded() {
    TPollingStatus::Loaded();
    RefreshClockText();
    // RefreshClockText returns early when the text is unchanged, so caption and width are set here
    // in either case.
    storeCaptionQuietly(m_lastText);
    UpdateAutoWidth();
}

void TClockStatus::Poll() {
    RefreshClockText();
    TPollingStatus::Poll();
}

unsigned TClockStatus::QuietPolls(unsigned interval) const {
    if (OnTimerExpired || OnGetDateTime || interval == 0 || m_dateTimeFormat.writesMilliseconds()) return 0;
    // Read at millisecond 250 with an interval of 100, this gives 749 / 100 = 7: the polls at 350
    // to 950 are skipped and the one at 1050 runs.
    return unsigned(999 - m_lastMillisecond) / interval;
}

void TClockStatus::LocaleChanged() { m_dateTimeFormat = DateTimeFormat(platform().localeSettings()); }

}  // namespace hl
