/*
 * The end-user agreement page. A fixed-width column holds the header, the scrolling agreement
 * text, and Cancel and Agree. Agree checks internet access and moves on. Cancel opens one
 * confirmation dialog at a time, whose Exit calls the injected exit function. Links from either
 * text open the markdown viewer, and the metadata download starts once the event loop runs. The
 * page keeps the context by reference.
 */
#include "online/agreement/agreement_page.h"

#include "core/base/uncaught.h"
#include "core/controls/markdown_text.h"
#include "core/l10n/app_localizations.h"
#include "core/router/router_app.h"
#include "online/agreement/about_header.h"
#include "online/agreement/agreement_actions.h"
#include "online/agreement/agreement_confirm_dialog.h"
#include "online/agreement/agreement_texts.h"
#include "online/notices/metadata_load.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kTextHeight = 160;

}  // namespace

// Ends the event loop with exit code 0.
void exitApplication()
{
    QCoreApplication::exit(0);
}

AgreementPage::AgreementPage(const AppContext& context, AppExit exitApp, QWidget* parent)
    : QWidget(parent), m_context(context), m_exit(std::move(exitApp)), m_text(new MarkdownText(this)),
      m_cancel(agreementButton(QStringLiteral("agreementCancel"), this)),
      m_agree(agreementButton(QStringLiteral("agreementAgree"), this))
{
    setObjectName(QStringLiteral("agreementPage"));
    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setFixedHeight(56);
    m_text->setObjectName(QStringLiteral("agreementText"));
    // A fixed height, so a long agreement scrolls inside the text instead of growing the page.
    m_text->setFixedHeight(kTextHeight);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_agree->setDefault(true);

    auto* content = new QWidget(this);
    content->setFixedWidth(600);  // the narrowest window is 768 wide
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(20);
    column->addWidget(new AboutHeader(content));
    column->addWidget(m_text);
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    row->addStretch();
    row->addWidget(m_cancel);
    row->addWidget(m_agree);
    row->addStretch();
    column->addLayout(row);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleBar);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch();

    // Links in the agreement text open the markdown viewer through onLink.
    connect(m_text, &MarkdownText::linkActivated, this, [this](const QString& link) { onLink(link); });
    connect(m_agree, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("AgreementPage.agree"), [this] { acceptAgreementAndContinue(*this, m_context); });
    });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("AgreementPage.cancel"), [this] { onCancel(); }); });
    retranslate();
    // After the page has been made: the download answers to the application object, which shows it.
    QTimer::singleShot(0, this, [this] {
        guarded(QStringLiteral("AgreementPage.startMetadataLoad"), [this] { startMetadataLoad(*this, m_context); });
    });
}

void AgreementPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

void AgreementPage::retranslate()
{
    const AppLocalizations& texts = appLocalizationsOf(*this);
    m_text->setMarkdownText(agreementText(texts.localeName()));
    m_cancel->setText(texts.pick(QStringLiteral("cancel"), QStringLiteral("取消")));
    m_agree->setText(agreeLabel(texts));
}

// Opens the "mdview" route with the link as "url" and "eula" as "rtn".
void AgreementPage::onLink(const QString& address)
{
    m_context.app().router().goNamed(
        QStringLiteral("mdview"), {{QStringLiteral("rtn"), QStringLiteral("eula")}, {QStringLiteral("url"), address}});
}

void AgreementPage::onCancel()
{
    // A second Cancel while m_confirm still refers to a dialog does nothing.
    if (m_confirm)
        return;
    // Hosted on the application object rather than on the page.
    auto* dialog = new AgreementConfirmDialog(m_context.app());
    connect(dialog->text(), &MarkdownText::linkActivated, dialog, [this](const QString& link) { onLink(link); });
    // Going elsewhere (a document, home) takes the dialog away with the page.
    connect(&m_context.app().router(), &AppRouter::locationChanged, dialog, [dialog] { dialog->finish(true); });
    // Passes the dialog as the page, so the acceptance is stored and navigation happens only while
    // the dialog is still there.
    connect(dialog->agreeButton(), &QPushButton::clicked, dialog, [this, dialog] {
        guarded(QStringLiteral("AgreementPage.confirmAgree"),
                [this, dialog] { acceptAgreementAndContinue(*dialog, m_context); });
    });
    // Exit runs the exit function given to the page.
    connect(dialog->exitButton(), &QPushButton::clicked, dialog, [this] { m_exit(); });
    dialog->show();
    m_confirm = dialog;
}

}  // namespace qv
