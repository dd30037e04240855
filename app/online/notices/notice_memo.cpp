/*
 * Turns a do-not-disturb period name into the time it ends and stores the user's choice as the one
 * memo under the piNotif key, with that end written as ISO-8601 local time with milliseconds.
 */
#include "online/notices/notice_memo.h"

#include "core/base/clock.h"
#include "core/preferences/pref_keys.h"

namespace qv {

QDateTime noticePeriodEnd(const QDateTime& now, const QString& period)
{
    if (period == QLatin1String("thisweek"))
        // Calendar days, so the time of day stays the same across a change to or from summer time.
        return now.addDays(7 - now.date().dayOfWeek());
    const QDate today = now.date();
    if (period == QLatin1String("thismonth"))
        return QDateTime(QDate(today.year(), today.month(), 1).addMonths(1), QTime(0, 0));
    return QDateTime(today.addDays(1), QTime(0, 0));
}

bool saveNoticeDndItem(NoticeRepository& repository, const NoticeMemo& memo)
{
    return repository.store().write(memo);
}

bool saveNoticeMemo(NoticeRepository& repository, const Clock& clock, bool isDnd, const QString& period,
                    const QString& id, const QString& text, const QString& title)
{
    const QDateTime end = noticePeriodEnd(clock.now(), period);
    const NoticeMemo memo{id, isDnd, title, text, end.toString(Qt::ISODateWithMs)};
    // The repository's key is set before the write, so the memo lands under piNotif whatever key
    // the store held before.
    repository.setStoreKey(prefkeys::piNotif);
    return saveNoticeDndItem(repository, memo);
}

}  // namespace qv
