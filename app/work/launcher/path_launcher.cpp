/*
 * Builds the "Path Launcher" dialog, a line edit with Cancel and Launch, and shows it over a page
 * without blocking. openPathLauncher reacts to the dialog's finished signal: when it was accepted
 * with a non-empty text and the page still exists, it passes that text to launchPath. launchPath
 * trims the text, resolves it as a typed path and hands the result to the system opener. A thrown
 * error or any outcome other than done goes to the logger under kWhere.
 */
#include "work/launcher/path_launcher.h"

#include "core/base/uncaught.h"
#include "core/logger/app_logger.h"
#include "core/paths/open_with_system.h"
#include "platform/platform_services.h"
#include "work/launcher/typed_path.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Tags both the guarded slot and the logger reports, so failures from either step are filed under
// one place.
const QString kWhere = QStringLiteral("pathLauncher");

}  // namespace

PathLauncherDialog::PathLauncherDialog(QWidget* parent) : QDialog(parent), m_field(new QLineEdit(this))
{
    setObjectName(QStringLiteral("pathLauncherDialog"));
    setWindowTitle(QStringLiteral("Path Launcher"));
    m_field->setObjectName(QStringLiteral("pathLauncherField"));
    m_field->setPlaceholderText(QStringLiteral("file | directory"));
    m_field->setMinimumWidth(360);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* launch = buttons->addButton(QStringLiteral("Launch"), QDialogButtonBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("pathLauncherCancel"));
    launch->setObjectName(QStringLiteral("pathLauncherLaunch"));
    // As the default button, Launch also answers Enter in the field, which accepts the dialog.
    launch->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The title also heads the dialog's body, as the dialogs of the pages do.
    auto* heading = new QLabel(windowTitle(), this);
    QFont font = heading->font();
    // A heading of 10 points becomes 13.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(m_field);
    layout->addWidget(buttons);
    m_field->setFocus();
}

QString PathLauncherDialog::text() const
{
    return m_field->text();
}

void openPathLauncher(QWidget& page, const AppServices& services, const AppVariables& variables)
{
    auto* dialog = new PathLauncherDialog(&page);
    // The dialog deletes itself once closed, so no caller keeps or frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The finished slot checks this guard and drops the result once the page is gone.
    QPointer<QWidget> alive(&page);
    // services and variables are captured by reference, so they must outlive the dialog.
    QObject::connect(dialog, &QDialog::finished, &page, [dialog, alive, &services, &variables](int result) {
        guarded(kWhere, [&] {
            if (alive && result == QDialog::Accepted && !dialog->text().isEmpty())
                launchPath(dialog->text(), services, variables);
        });
    });
    // open() shows the dialog window-modal and returns at once, unlike exec(); the result arrives
    // only through finished.
    dialog->open();
    // Focus is set again after showing, so typing goes straight into the field.
    dialog->field()->setFocus();
}

void launchPath(const QString& text, const AppServices& services, const AppVariables& variables)
{
    AppLogger& logger = services.logger;
    try {
        // Trimming comes before resolution, so " ~/x" is read as "~/x". A throw from
        // resolveTypedPath lands in the catch below.
        const QString path = QString::fromStdString(resolveTypedPath(text.trimmed().toStdString(), variables));
        // A typed path is the user's own: the system opener takes it (the URL launcher takes only web
        // and mail addresses).
        openWithSystem(*services.platform.systemOpener, path, [&logger](const ShellOpenResult& result) {
            // Any status other than done becomes an UnsupportedOperationError that carries the
            // opener's message.
            if (result.status != ShellOpenResult::Status::done)
                logger.handle(std::make_exception_ptr(UnsupportedOperationError(result.message.toStdString())), kWhere);
        });
    } catch (...) {
        // Catches everything, so no failure reaches the caller; it is only logged.
        logger.handle(std::current_exception(), kWhere);
    }
}

}  // namespace qv
