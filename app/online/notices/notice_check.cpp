/*
 * Decides whether the home page shows the server notice and opens its dialog. checkLastNotice runs
 * showDueNotice inside guarded, so a malformed notice list or memo date ends the check with null.
 * showDueNotice skips empty and account routes, picks the "notif" notice for the page's UI
 * language, reads the user's memo under the piNotif key and lets memoAllows decide. Closing the
 * dialog hands the user's choice to saveNoticeMemo.
 */
#include "online/notices/notice_check.h"

#include "core/base/clock.h"
#include "core/base/uncaught.h"
#include "online/page_host/context/app_services.h"
#include "core/l10n/ui_language.h"
#include "core/logger/app_logger.h"
#include "core/preferences/debug_log.h"
#include "core/preferences/pref_keys.h"
#include "core/router/route_paths.h"
#include "online/notices/notice_catalog.h"
#include "online/notices/notice_dialog.h"
#include "online/notices/notice_memo.h"
#include "online/notices/notice_storage.h"

#include <QWidget>

#include <stdexcept>

namespace qv {

namespace {

// Whether the memo lets the notice show: another notice, no do-not-disturb, or a period that ended.
bool memoAllows(const NoticeMemo& memo, const QString& id, const QDateTime& now)
{
    // A memo for another notice id (for example "12" against notice 13), or one without
    // do-not-disturb, never blocks.
    if (memo.id != id || !memo.isDnd)
        return true;
    // Do-not-disturb without an end blocks this notice for good.
    if (memo.dndExpried.isEmpty())
        return false;
    const QDateTime end = QDateTime::fromString(memo.dndExpried, Qt::ISODateWithMs);
    if (!end.isValid())
        throw std::runtime_error("the notice memo's end of period is no date and time: " +
                                 memo.dndExpried.toStdString());
    // An end equal to now still blocks.
    return end < now;
}

NoticeDialog* showDueNotice(QWidget& page, const AppContext& context, const QString& routeName)
{
    static const DebugLog print = qtDebugLog();
    print(QStringLiteral("checkLastNotif, ") + routeName);
    if (routeName.isEmpty() || routeName.startsWith(routes::kAccount))
        return nullptr;
    const ServerNotice notice =
        NoticeCatalog(context.stores.metadata.read(), uiLanguageCode(page)).pick(QStringLiteral("notif"));
    // Id 0 means no notice applies, which includes a matching entry without an id.
    if (notice.id <= 0)
        return nullptr;
    NoticeRepository& repository = context.stores.notices;
    // The key has to be set before store() reads the memo.
    repository.setStoreKey(prefkeys::piNotif);
    const NoticeMemo memo = repository.store().read();
    context.services.logger.debug(noticeMemoJson(memo));
    const QString id = QString::number(notice.id);
    const Clock& clock = context.services.clock;
    if (!memoAllows(memo, id, clock.now()))
        return nullptr;
    // The lambda refers to the repository and clock in the context, so the context has to outlive
    // the dialog.
    auto save = [&repository, &clock](const NoticeChoice& choice) {
        saveNoticeMemo(repository, clock, choice.isDnd, choice.period, choice.id, choice.text, choice.title);
    };
    return showNoticeDialog(context, {id, notice.text, notice.title, true, save});
}

}  // namespace

NoticeDialog* checkLastNotice(QWidget& page, const AppContext& context, const QString& routeName)
{
    NoticeDialog* dialog = nullptr;
    guarded(QStringLiteral("checkLastNotice"), [&] { dialog = showDueNotice(page, context, routeName); });
    return dialog;
}

}  // namespace qv
