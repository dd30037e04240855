// The dialog of the agreement page's Cancel: a short text with links to the privacy policy and the
// user agreement, Agree, and Exit, which ends the application. A tap outside it dismisses it.
#pragma once

#include "core/controls/overlay_dialog.h"

class QPushButton;

namespace qv {

class MarkdownText;

class AgreementConfirmDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit AgreementConfirmDialog(QWidget& host);

    MarkdownText* text() const { return m_text; }
    QPushButton* agreeButton() const { return m_agree; }
    QPushButton* exitButton() const { return m_exit; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    MarkdownText* m_text;
    QPushButton* m_agree;
    QPushButton* m_exit;
};

}  // namespace qv
