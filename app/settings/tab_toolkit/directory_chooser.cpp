/*
 * Asks the platform's file dialogs for a folder and passes the answer on only when a path came
 * back and the owner widget still exists. Without a file-dialog service, nothing opens and
 * `chosen` is never called.
 */
#include "settings/tab_toolkit/directory_chooser.h"

#include "core/base/uncaught.h"
#include "online/page_host/context/app_services.h"
#include "platform/file_dialogs/file_dialogs.h"
#include "platform/platform_services.h"

#include <QPointer>
#include <QWidget>

namespace qv {

void chooseDirectory(QWidget& owner, const AppContext& app, std::function<void(const QString& path)> chosen)
{
    FileDialogs* dialogs = app.services.platform.fileDialogs;
    if (!dialogs)
        return;
    // The chooser answers later, so the QPointer tracks whether the owner was deleted in the
    // meantime.
    QPointer<QWidget> alive(&owner);
    FileDialogOptions options;
    options.title = QStringLiteral("choose a directory");
    dialogs->chooseDirectory(options, [alive, chosen = std::move(chosen)](const QString& path) {
        if (!alive || path.isEmpty())
            return;
        // The callback runs inside guarded, like the callbacks of the other tab controls.
        guarded(QStringLiteral("chooseDirectory"), [&] { chosen(path); });
    });
}

}  // namespace qv
