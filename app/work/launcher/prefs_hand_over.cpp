/*
 * Connects a page to the Prefs page and applies what comes back. prefsPageOpener wraps
 * openPrefsPage as a PrefsOpener. openPrefsFor calls an opener and, for a result that arrives
 * while the page still exists, fills an empty os with the page's own. It then either logs and
 * drops a record whose os fails isCurrentOs or hands it to adopt. applyTargetDirRule and
 * applyHomeRule then carry a record's defines into the bloc's work directory and run request, and
 * into the HOME variable.
 */
#include "work/launcher/prefs_hand_over.h"

#include "core/base/uncaught.h"
#include "core/app_config/record_defines.h"
#include "core/logger/app_logger.h"
#include "work/launcher/typed_path.h"
#include "work/quick_actions/shortcut_bloc.h"

#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace qv {

PrefsOpener prefsPageOpener(const AppContext& context)
{
    // The context is captured by reference, so it must outlive every call of the returned opener.
    return [&context](const qz::ConfigRecord& record, PrefsResult done) {
        openPrefsPage(context, record, std::move(done));
    };
}

void openPrefsFor(QWidget& page, const PrefsOpener& opener, const qz::ConfigRecord& record, const QString& pageOs,
                  AppLogger& logger, std::function<void(qz::ConfigRecord adopted)> adopt)
{
    QPointer<QWidget> alive(&page);
    // pageOs is copied into the callback, but the logger is captured by reference and must outlive
    // it.
    opener(record, [alive, pageOs, &logger, adopt = std::move(adopt)](const std::optional<qz::ConfigRecord>& result) {
        // A dead page or a nullopt result, meaning Prefs was left without one, ends here with
        // nothing adopted or logged.
        if (!alive || !result)
            return;
        guarded(QStringLiteral("prefsHandOver"), [&] {
            std::optional<qz::ConfigRecord> edited = result;
            const std::string os = pageOs.toStdString();
            // An edited record without os is treated as one for the page's system.
            if (edited->os.empty())
                edited->os = os;
            // The rule the Prefs page's load applies, so that what it loads is handed back.
            if (!qz::isCurrentOs(edited->os)) {
                logger.handle(std::make_exception_ptr(std::invalid_argument("invalid os: " + edited->os + ".")),
                              QStringLiteral("prefsHandOver"));
                return;
            }
            adopt(std::move(*edited));
        });
    });
}

std::optional<std::string> applyTargetDirRule(ShortcutBloc& bloc, const ConfigHandle& record,
                                              const AppVariables& variables)
{
    const std::string* target = defineOf(*record, "qz_target_dir");
    // With no qz_target_dir define, or an empty one, neither the work directory nor the run
    // request changes.
    if (!target || target->empty())
        return std::nullopt;
    // A relative target such as "./work" resolves against the current directory.
    std::string directory = resolveTypedPath(*target, variables);
    bloc.setWorkDir(directory);
    // The run request is rebuilt from the current one with this record, so the next run uses the
    // record whose target set the work directory.
    bloc.setRunRequest(copyRunRequest(bloc.runRequest(), record));
    return directory;
}

void applyHomeRule(const qz::ConfigRecord& record, AppVariables& variables)
{
    const std::string* home = defineOf(record, "HOME");
    // An empty HOME define leaves the HOME variable as it was.
    if (home && !home->empty())
        variables.set("HOME", *home);
}

}  // namespace qv
