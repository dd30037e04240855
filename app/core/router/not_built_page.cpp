/*
 * Placeholder page showing a route's title and a fixed "not built" line, each in the language
 * picked from the widget's localizations. The texts are set at construction and again on each
 * LocaleChange event.
 */
#include "core/router/not_built_page.h"

#include "core/l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

// Keeps a reference to the route, so the route must outlive the page; routeTable's rows live for
// the whole run.
NotBuiltPage::NotBuiltPage(const RouteSpec& route, QWidget* parent)
    : QWidget(parent), m_route(route), m_title(new QLabel(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("notBuiltPage"));
    m_title->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = m_title->font();
    // The title is 1.6 times the inherited point size: 10 pt becomes 16 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    m_title->setFont(titleFont);
    m_text->setObjectName(QStringLiteral("notBuiltText"));
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addStretch();
    retranslate();
}

void NotBuiltPage::changeEvent(QEvent* event)
{
    // Qt sends LocaleChange when this widget's locale changes, including when a parent's setLocale
    // reaches it.
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

void NotBuiltPage::retranslate()
{
    const AppLocalizations& texts = appLocalizationsOf(*this);
    m_title->setText(texts.pick(m_route.titleEn, m_route.titleZh));
    m_text->setText(texts.pick(QStringLiteral("This page is not built yet."), QStringLiteral("此页面尚未完成。")));
}

}  // namespace qv
