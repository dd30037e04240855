/*
 * Builds the update dialog: a fixed title, the version text and two buttons in one column, shown
 * at once without blocking the pages. retranslate sets the button texts at construction and again
 * on each locale change. The title and content keep the text given at construction.
 */
#include "online/update/update_dialog.h"

#include "core/base/uncaught.h"
#include "core/l10n/app_localizations.h"
#include "platform/url_launcher/url_launcher.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

UpdateDialog::UpdateDialog(QWidget& host, UrlLauncher& launcher, const QString& appCode, QUrl downloadUri)
    : OverlayDialog(host, Mode::modeless), m_launcher(launcher), m_downloadUri(std::move(downloadUri)),
      m_cancel(new QPushButton(this)), m_download(new QPushButton(this))
{
    setObjectName(QStringLiteral("updateDialog"));
    auto* title = new QLabel(QStringLiteral("New Version Available"), this);
    title->setObjectName(QStringLiteral("updateTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* content = new QLabel(contentText(appCode), this);
    content->setObjectName(QStringLiteral("updateContent"));
    content->setTextFormat(Qt::PlainText);  // the version text comes from the server
    m_cancel->setObjectName(QStringLiteral("updateCancel"));
    m_download->setObjectName(QStringLiteral("updateDownload"));
    m_download->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_download);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    column->addWidget(title);
    column->addWidget(content);
    column->addLayout(buttons);

    // Both buttons end with finish(false); download first launches the address inside guarded
    // under the name "UpdateDialog.download".
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_download, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("UpdateDialog.download"), [this] { m_launcher.launch(m_downloadUri); });
        finish(false);
    });
    // Runs before show() so the buttons never appear without text.
    retranslate();
    setMinimumWidth(320);
    show();
}

QString UpdateDialog::contentText(const QString& appCode)
{
    // "1.2.0" gives "1.2.0 \nDownload Now?", the space staying before the line break.
    return appCode + QStringLiteral(" \nDownload Now?");
}

void UpdateDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    // The event is always passed on to OverlayDialog, also after a locale change.
    OverlayDialog::changeEvent(event);
}

void UpdateDialog::retranslate()
{
    const AppLocalizations& texts = appLocalizationsOf(*this);
    // Each button text comes from pick, given two spellings of the same word.
    m_cancel->setText(texts.pick(QStringLiteral("cancel"), QStringLiteral("取消")));
    m_download->setText(texts.pick(QStringLiteral("download"), QStringLiteral("下载")));
}

UpdateDialog* buildUpdateDialog(QWidget& host, UrlLauncher& launcher, const QString& appCode, const QUrl& downloadUri)
{
    // The address is copied into the constructor's by-value parameter.
    return new UpdateDialog(host, launcher, appCode, downloadUri);
}

}  // namespace qv
