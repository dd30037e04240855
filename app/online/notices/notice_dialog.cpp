/*
 * Shows one server notice as a modal overlay: a plain-text title, a markdown body, an optional
 * do-not-disturb row with a period choice, and a close button. The row's controls write into
 * m_doNotDisturb and m_period as the user changes them, and those values reach onSave only when
 * close is pressed. Link taps go through onNoticeLink with the launcher, router and refusal
 * targets that showNoticeDialog builds around the application object. All visible texts are set in
 * retranslate, at construction and again on each locale change.
 */
#include "online/notices/notice_dialog.h"

#include "core/base/uncaught.h"
#include "core/controls/snack_bar.h"
#include "online/page_host/context/app_services.h"
#include "core/controls/markdown_text.h"
#include "core/l10n/app_localizations.h"
#include "core/logger/app_logger.h"
#include "core/router/router_app.h"
#include "platform/platform_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kGap = 10;

QString periodLabel(const AppLocalizations& texts, int index)
{
    // The index must be valid both here and in kNoticePeriods; the labels follow the periods'
    // order.
    static const QStringList chinese{QStringLiteral("本日"), QStringLiteral("本周"), QStringLiteral("本月")};
    return texts.pick(kNoticePeriods.at(index), chinese.at(index));
}

}  // namespace

NoticeDialog::NoticeDialog(QWidget& host, NoticeDialogFields fields, NoticeLinkTargets links)
    : OverlayDialog(host, Mode::modal), m_fields(std::move(fields)), m_links(std::move(links)),
      m_title(new QLabel(this)), m_body(new MarkdownText(this)), m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("noticeDialog"));
    m_title->setObjectName(QStringLiteral("noticeTitle"));
    m_title->setTextFormat(Qt::PlainText);  // the server's title, never read as markup
    m_title->setText(m_fields.title.value_or(QString()));
    m_title->setVisible(!m_title->text().isEmpty());  // an empty title takes no room
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    // A 10 pt default title becomes 13 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_body->setObjectName(QStringLiteral("noticeBody"));
    m_body->setMarkdownText(m_fields.text);
    m_close->setObjectName(QStringLiteral("noticeClose"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(kGap);
    column->addWidget(m_title);
    // Stretch 1 gives the body all extra height.
    column->addWidget(m_body, 1);
    // Without the row, retranslate skips the row's texts by testing m_periods.
    if (m_fields.showDoNotDisturb) {
        m_checkBox = new QCheckBox(this);
        m_checkBox->setObjectName(QStringLiteral("noticeDoNotDisturb"));
        m_dndLabel = new QLabel(this);
        m_dndLabel->setBuddy(m_checkBox);
        m_periods = new QComboBox(this);
        m_periods->setObjectName(QStringLiteral("noticePeriod"));
        for (int i = 0; i < kNoticePeriods.size(); ++i)
            m_periods->addItem(QString(), kNoticePeriods.at(i));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch();
        row->addWidget(m_checkBox);
        row->addWidget(m_dndLabel);
        row->addWidget(m_periods);
        row->addStretch();
        column->addLayout(row);
        connect(m_checkBox, &QCheckBox::toggled, this, [this](bool on) { m_doNotDisturb = on; });
        connect(m_periods, &QComboBox::currentIndexChanged, this, [this](int index) {
            // An index of -1, from an emptied box, keeps the last period.
            if (index >= 0)
                m_period = m_periods->itemData(index).toString();
        });
    }
    column->addWidget(m_close, 0, Qt::AlignHCenter);
    // Both slots run inside guarded, each under its own name.
    connect(m_close, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("NoticeDialog.close"), [this] { onClose(); }); });
    connect(m_body, &MarkdownText::linkActivated, this, [this](const QString& address) {
        guarded(QStringLiteral("NoticeDialog.onNoticeLink"), [this, &address] { onLink(address); });
    });
    setSizeShare(0.6, 0.7);
    // Texts are set before show, so the first paint already has them.
    retranslate();
    show();
}

void NoticeDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    // The base still handles every event, locale changes included.
    OverlayDialog::changeEvent(event);
}

void NoticeDialog::retranslate()
{
    const AppLocalizations& texts = appLocalizationsOf(*this);
    m_close->setText(texts.pick(QStringLiteral("close"), QStringLiteral("关闭")));
    if (!m_periods)
        return;
    m_dndLabel->setText(texts.pick(QStringLiteral("Do not show again"), QStringLiteral("不再提示")));
    for (int i = 0; i < m_periods->count(); ++i)
        m_periods->setItemText(i, periodLabel(texts, i));
}

void NoticeDialog::onClose()
{
    // A missing title is saved as empty text; the dialog is finished afterwards whether or not
    // onSave was given.
    if (m_fields.onSave)
        m_fields.onSave({m_doNotDisturb, m_period, m_fields.id, m_fields.text, m_fields.title.value_or(QString())});
    finish(false);
}

void NoticeDialog::onLink(const QString& address)
{
    // Without a launcher every link is ignored.
    if (!m_links.launcher)
        return;
    // Outcomes other than refused and inApp leave the dialog open.
    const NoticeLinkOutcome outcome = onNoticeLink(address, *m_links.launcher, m_links.go);
    if (outcome == NoticeLinkOutcome::refused && m_links.refused)
        m_links.refused(address);
    // An in-app page replaces what is shown, and the dialog with it; nothing is stored.
    if (outcome == NoticeLinkOutcome::inApp)
        finish(true);
}

NoticeDialog* showNoticeDialog(const AppContext& context, NoticeDialogFields fields)
{
    RouterApp& app = context.app();
    // The callbacks hold the application through a QPointer and do nothing once it is gone.
    QPointer<RouterApp> target(&app);
    // The logger is captured by reference, so it has to outlive the dialog's links.
    NoticeLinkTargets links{context.services.platform.urlLauncher,
                            [target](const QString& name, const QMap<QString, QString>& query) {
                                if (target)
                                    target->router().goNamed(name, query);
                            },
                            [&logger = context.services.logger, target](const QString& address) {
                                logger.warning(QStringLiteral("notice link refused: ") + address);
                                // Told, so that a tap that opens nothing is not taken for a fault.
                                if (target)
                                    target->messenger().showSnackBar(appLocalizationsOf(*target).pick(
                                        kRefusedLinkText, QStringLiteral("链接未打开：只打开网页和邮件地址")));
                            }};
    return new NoticeDialog(app, std::move(fields), std::move(links));
}

}  // namespace qv
