/*
 * Builds the title row of the setting pages: a back button, the title and trailing action buttons,
 * with the router reached only through the given function. The back button starts hidden, and each
 * showEvent shows it when the router can pop. The back tooltip is retranslated on every locale
 * change.
 */
#include "settings/setting_pages/setting_title_bar.h"

#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/page_title.h"
#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace qv {

SettingTitleBar::SettingTitleBar(const QString& title, std::function<AppRouter&()> router, QWidget* parent)
    : QWidget(parent), m_router(std::move(router)),
      m_back(glyphToolButton(QStringLiteral("backButton"), materialIcon::arrowBack, {}, QStyle::SP_ArrowBack)),
      m_title(pageTitle(title)), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("titleBar"));
    m_row->setContentsMargins(12, 8, 12, 8);
    m_row->setSpacing(4);
    m_row->addWidget(m_back);
    m_row->addSpacing(8);
    m_row->addWidget(m_title, 1);
    // Hidden until the first showEvent decides, since the router may not hold this page yet.
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this,
            [this] { guarded(QStringLiteral("SettingTitleBar.back"), [this] { m_router().pop(); }); });
    retranslate();
}

QToolButton* SettingTitleBar::addAction(const QString& name, char32_t codePoint, const QString& toolTip,
                                        std::function<void()> onClicked)
{
    QToolButton* button = glyphToolButton(name, codePoint, toolTip, QStyle::SP_DialogApplyButton);
    connect(button, &QToolButton::clicked, this,
            [where = QStringLiteral("SettingTitleBar.") + name, onClicked = std::move(onClicked)] {
                guarded(where, onClicked);
            });
    // Added after the title, whose stretch factor of 1 pushes the buttons to the trailing edge.
    m_row->addWidget(button);
    return button;
}

void SettingTitleBar::addTrailingWidget(QWidget* widget)
{
    m_row->addWidget(widget);
}

void SettingTitleBar::showEvent(QShowEvent* event)
{
    // The page below can be gone back to only once the router holds both.
    m_back->setVisible(m_router().canPop());
    QWidget::showEvent(event);
}

void SettingTitleBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SettingTitleBar::retranslate()
{
    // Picks between the English and the Chinese text by the bar's own localizations.
    m_back->setToolTip(appLocalizationsOf(*this).pick(QStringLiteral("Back"), QStringLiteral("返回")));
}

}  // namespace qv
