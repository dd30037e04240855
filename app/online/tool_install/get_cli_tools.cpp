/*
 * Runs the install action for a page through a chain of guards, each of which ends it. The guards
 * are: page busy, not a desktop, an unsupported arch, the tool already known, and no home bin
 * directory. Every guard but the first explains itself in a snack bar. Only when all pass is the
 * release address built from the running OS and arch, the page marked busy and the download
 * started. Its callback clears busy, logs the outcome and shows it to the user.
 */
#include "online/tool_install/get_cli_tools.h"

#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "online/tool_install/cli_tool_address.h"
#include "online/tool_install/cli_tool_download.h"

#include <QObject>

namespace qv {

void getCliTools(CliToolsPage& page, const CliToolServices& services)
{
    // A repeated request while a download runs is dropped silently, with no snack bar.
    if (page.busy())
        return;
    const AppConfig& config = services.config;
    if (!config.isDesktop()) {
        page.showSnackBar(QStringLiteral("cli tool is currently limited to desktop environments."));
        return;
    }
    const QString arch = config.arch();
    // An empty arch and 32-bit x86 are both refused; the message shows the value, empty or not.
    if (arch.isEmpty() || arch == QLatin1String("x86")) {
        page.showSnackBar(QStringLiteral("cli tool unsupport arch:%1..").arg(arch));
        return;
    }
    // A path already recorded under "qz" means the tool is installed, so the action stops and
    // shows that path.
    const QString existing = config.toolPaths().value(QStringLiteral("qz"));
    if (!existing.isEmpty()) {
        page.showSnackBar(QStringLiteral("cli tool exist %1.").arg(existing));
        return;
    }
    const QString binDir = config.homeBinDir();
    if (binDir.isEmpty()) {
        page.showSnackBar(QStringLiteral("cli tool unsupport home bin directory."));
        return;
    }
    const QString address = cliToolDownloadUri(cliToolReleasePath(runningOsName(), arch));
    // Busy is set only after every check, so a refused action never leaves the overlay on; only
    // the callback clears it.
    page.setBusy(true);
    AppLogger* logger = &services.logger;
    downloadCliTool(services.downloadClient, binDir, address, page.context(),
                    [&page, logger, address](const CliToolDownloadOutcome& outcome) {
                        page.setBusy(false);
                        QString text;
                        // Every outcome other than stored, failed or no answer alike, takes the
                        // failure branch.
                        if (outcome.kind == CliToolDownloadOutcome::Kind::stored) {
                            text = QStringLiteral(
                                       "success urlsaveto %1\nPlease logout and logback in for the "
                                       "changes to take effect.")
                                       .arg(outcome.path);
                            logger->debug(text);
                        } else {
                            // No answer (offline, a time-out) is a failure like any other the user sees.
                            text = QStringLiteral("failure urlsave %1").arg(address);
                            logger->warning(text + QStringLiteral(", ") + outcome.reason);
                        }
                        page.showSnackBar(text);
                    });
}

}  // namespace qv
