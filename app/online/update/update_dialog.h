// The dialog that offers a newer version: "New Version Available", the version users see and
// "Download Now?", with cancel and download. It floats over the pages without blocking them and
// stays when the user goes elsewhere, until one of its buttons is pressed.
#pragma once

#include "core/controls/overlay_dialog.h"

#include <QUrl>

class QLabel;
class QPushButton;

namespace qv {

class UrlLauncher;

class UpdateDialog final : public OverlayDialog {
    Q_OBJECT
public:
    UpdateDialog(QWidget& host, UrlLauncher& launcher, const QString& appCode, QUrl downloadUri);

    // "<appCode> \nDownload Now?"
    static QString contentText(const QString& appCode);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    UrlLauncher& m_launcher;
    QUrl m_downloadUri;
    QPushButton* m_cancel;
    QPushButton* m_download;
};

// The dialog builder of the update check: the dialog over `host`.
UpdateDialog* buildUpdateDialog(QWidget& host, UrlLauncher& launcher, const QString& appCode, const QUrl& downloadUri);

}  // namespace qv
