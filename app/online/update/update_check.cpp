/*
 * Reads the version section from the stored metadata and keeps each member as text, throwing if
 * one is not a string. When this system's app version and app code are both present, the section
 * is rewritten as JSON with new_app_version and new_app_code set from them; otherwise it passes on
 * unchanged. The download address and the pairs are logged. The text then goes to UpdateChecker
 * with a factory for the dialog, and checkAndPrompt runs. checkForUpdate wraps all of it in
 * guarded, so an exception is reported and gives a null dialog.
 */
#include "online/update/update_check.h"

#include "core/base/string_lists.h"
#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "online/page_host/context/app_services.h"
#include "core/l10n/ui_language.h"
#include "core/logger/app_logger.h"
#include "core/preferences/debug_log.h"
#include "core/router/router_app.h"
#include "online/documents/document_address.h"
#include "online/endpoints/text_pairs.h"
#include "online/notices/metadata_section_map.h"
#include "online/notices/notice_storage.h"
#include "online/update/update_checker.h"
#include "online/update/update_dialog.h"
#include "platform/platform_services.h"

#include <QWidget>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace qv {

namespace {

// Sets `key` to `value`, in its place when the map has it, else at the end.
void setValue(TextPairs& map, const QString& key, const QString& value)
{
    // A linear scan keeps the pairs in order. Only the first matching key is replaced.
    for (auto& entry : map) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    // A new key goes last, which is where new_app_version and new_app_code appear in the logged
    // pairs.
    map.append({key, value});
}

QString jsonText(const TextPairs& map)
{
    // ordered_json keeps insertion order, so the dump follows the order of the pairs rather than
    // sorted keys.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map)
        json[key.toStdString()] = value.toStdString();
    return QString::fromStdString(json.dump());
}

UpdateDialog* runUpdateCheck(QWidget& page, const AppContext& context)
{
    const AppServices& services = context.services;
    MetadataSectionMap metadata(context.stores.metadata.read());
    const QString section = metadata.takeSection(QStringLiteral("version"));
    // No version section means no check and no dialog.
    if (section.isEmpty())
        return nullptr;
    TextPairs versions;
    for (const auto& [key, value] : *metadata.sectionMap()) {
        // For example, "linux_app_version": 7 as a number throws here, and checkForUpdate reports
        // the exception.
        if (!value.isString())
            throw std::runtime_error("the version member \"" + key.toStdString() + "\" is not a text");
        versions.append({key, value.toString()});
    }
    const QString os = services.appConfig.os();
    // With os "linux" the keys are "linux_app_version" and "linux_app_code". A missing key becomes
    // an empty string.
    const QString appVersion = valueOf(versions, os + QStringLiteral("_app_version")).value_or(QString());
    const QString appCode = valueOf(versions, os + QStringLiteral("_app_code")).value_or(QString());
    QString input = section;
    // Both values must be present. With only the code, the section goes on as written without
    // new_app_* members.
    if (!appVersion.isEmpty() && !appCode.isEmpty()) {
        setValue(versions, QStringLiteral("new_app_version"), appVersion);
        setValue(versions, QStringLiteral("new_app_code"), appCode);
        input = jsonText(versions);
    }
    // The address follows the page's UI language.
    const QUrl downloadUri = serverDocumentUri(LinkFile::qvoAppDownloadui, true, uiLanguageCode(page));
    services.logger.debug(QStringLiteral("uriOflink, qvoAppDownloadui, ") + downloadUri.toString());
    services.logger.debug(QStringLiteral("lastVersion, ") + mapText(versions));

    UrlLauncher& launcher = *services.platform.urlLauncher;
    // The dialog's parent comes from context.app(), not from the page, so it survives navigation.
    // The lambda copies appCode and the address.
    UpdateChecker checker(
        *services.platform.deviceInfo, context.app(), input,
        [&launcher, appCode, downloadUri](QWidget& host) -> QWidget* {
            return buildUpdateDialog(host, launcher, appCode, downloadUri);
        },
        qtDebugLog());
    checker.checkAndPrompt();
    // Null when no dialog was built.
    return qobject_cast<UpdateDialog*>(checker.dialog());
}

}  // namespace

UpdateDialog* checkForUpdate(QWidget& page, const AppContext& context)
{
    UpdateDialog* dialog = nullptr;
    // dialog stays null when runUpdateCheck throws.
    guarded(QStringLiteral("checkForUpdate"), [&] { dialog = runUpdateCheck(page, context); });
    return dialog;
}

}  // namespace qv
