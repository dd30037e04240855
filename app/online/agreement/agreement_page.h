// The agreement page ("/eula"): the about header, the short agreement text with links to the user
// agreement, the privacy policy and the permissions statement (each opens in the markdown view),
// and Cancel and Agree. Cancel asks once more in a dialog whose Exit ends the application. The
// page starts a metadata download when it opens.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/controls/overlay_dialog.h"
#include "online/agreement/agreement_texts.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace qv {

class MarkdownText;

// Ends the application with exit code 0.
using AppExit = std::function<void()>;
void exitApplication();

class AgreementPage final : public QWidget {
    Q_OBJECT
public:
    explicit AgreementPage(const AppContext& context, AppExit exitApp = exitApplication, QWidget* parent = nullptr);

    // The confirmation dialog while it shows.
    OverlayDialog* confirmDialog() const { return m_confirm.data(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void onLink(const QString& address);
    void onCancel();

    const AppContext& m_context;
    AppExit m_exit;
    MarkdownText* m_text;
    QPushButton* m_cancel;
    QPushButton* m_agree;
    QPointer<OverlayDialog> m_confirm;
};

}  // namespace qv
