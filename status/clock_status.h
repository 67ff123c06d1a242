#pragma once
// TClockStatus: a status pane showing the current date and time.
#include <functional>
#include <string>

#include "core/date_time.h"
#include "status/date_time_format.h"
#include "status/polling_status.h"

namespace hl {

/// Asked before a clock pane formats a time; the handler may change DateTime.
using TGetDateTimeEvent = std::function<void(TComponent* Sender, TDateTime& DateTime)>;

/// A polling pane whose caption is the local date and time written by its
/// Format. Each poll formats the time anew and, only when the text changed,
/// draws the new caption at once over the old one (the frame is left alone).
/// Its text changes only with the whole second (or the millisecond, when the
/// Format writes it), so polls within a second are let pass.
class TClockStatus : public TPollingStatus {
public:
    explicit TClockStatus(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    /// The date/time pattern; empty writes the short date and the long time.
    const std::string& Format() const { return m_format; }
    void SetFormat(const std::string& format);

    /// Asked for the time about to be formatted.
    TGetDateTimeEvent OnGetDateTime;

    /// Formats the time and, when the text changed, stores it as the caption
    /// and draws the caption at once. Without a window nothing is drawn.
    virtual void RefreshClockText();

    void Paint() override;
    void Loaded() override;
    void Poll() override;
    /// Takes the user's new names and separators; the next poll shows them.
    void LocaleChanged() override;
    /// The polls before the next whole second of the time read last, when
    /// the text shows no milliseconds and no handler is set.
    unsigned QuietPolls(unsigned interval) const override;

private:
    std::string m_format;
    std::string m_lastText;
    int m_lastMillisecond = 0;  // of the time read last
    DateTimeFormat m_dateTimeFormat;
};

}  // namespace hl
