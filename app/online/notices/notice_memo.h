// The user's do-not-disturb choice for a notice: when the chosen period ends, and storing it as the
// one memo under "piNotif".
#pragma once

#include "online/notices/notice_storage.h"

#include <QDateTime>

namespace qv {

class Clock;
class NoticeRepository;

// The end of `period` from `now` (local time): "thisweek" ends at this time of day on the coming
// Sunday (on a Sunday, now); "thismonth" at 00:00 on the first day of the next month; "today" and any
// other period at 00:00 on the next day.
QDateTime noticePeriodEnd(const QDateTime& now, const QString& period);

// Writes the memo as JSON under the store's key; true when the preference store accepted it.
bool saveNoticeDndItem(NoticeRepository& repository, const NoticeMemo& memo);

// Stores the choice for the notice `id` as the one memo, its period counted from the clock's now.
bool saveNoticeMemo(NoticeRepository& repository, const Clock& clock, bool isDnd, const QString& period,
                    const QString& id, const QString& text, const QString& title);

}  // namespace qv
