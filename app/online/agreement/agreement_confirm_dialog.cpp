/*
 * The confirmation dialog shown on Cancel, as a modal overlay on its host. It has a markdown text
 * and the Agree and Exit buttons, stacked and centred. Its texts are set at construction and set
 * again on each locale change. The page wires the buttons and links; this dialog only lays them
 * out.
 */
#include "online/agreement/agreement_confirm_dialog.h"

#include "core/controls/markdown_text.h"
#include "core/l10n/app_localizations.h"
#include "online/agreement/agreement_texts.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

// The text and both buttons are made as children of the dialog in the initializer list, so they
// exist before the layout uses them.
AgreementConfirmDialog::AgreementConfirmDialog(QWidget& host)
    : OverlayDialog(host, Mode::modal), m_text(new MarkdownText(this)),
      m_agree(agreementButton(QStringLiteral("agreementConfirmAgree"), this)),
      m_exit(agreementButton(QStringLiteral("agreementExit"), this))
{
    setObjectName(QStringLiteral("agreementConfirm"));
    m_text->setObjectName(QStringLiteral("agreementConfirmText"));
    m_text->setMinimumHeight(110);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(12);
    // The stretches above and below the text centre it vertically in any spare height.
    column->addStretch();
    column->addWidget(m_text, 1);
    column->addStretch();
    column->addWidget(m_agree, 0, Qt::AlignHCenter);
    column->addWidget(m_exit, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    // Fills in the texts now; changeEvent calls it again when the locale changes.
    retranslate();
    setSizeShare(0.5, 0);
}

void AgreementConfirmDialog::changeEvent(QEvent* event)
{
    // The base handler still runs for every event, including the locale change.
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    OverlayDialog::changeEvent(event);
}

void AgreementConfirmDialog::retranslate()
{
    const AppLocalizations& texts = appLocalizationsOf(*this);
    m_text->setMarkdownText(agreementConfirmText(texts.localeName()));
    m_agree->setText(agreeLabel(texts));
    m_exit->setText(texts.pick(QStringLiteral("exit"), QStringLiteral("退出应用")));
}

}  // namespace qv
