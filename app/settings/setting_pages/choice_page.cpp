/*
 * The shared frame of a one-choice setting page: a title bar with a save action above a
 * replaceable body. Each time the page is shown, an empty choice is filled with the applied
 * setting.
 */
#include "settings/setting_pages/choice_page.h"

#include "core/base/uncaught.h"
#include "core/controls/material_icons.h"
#include "core/router/router_app.h"
#include "settings/setting_pages/setting_title_bar.h"

#include <QVBoxLayout>

namespace qv {

ChoicePage::ChoicePage(const AppContext& context, const QString& title, QWidget* parent)
    : QWidget(parent), m_context(context), m_bodyHolder(new QVBoxLayout)
{
    // The router is fetched through the context each time the bar needs it, not stored.
    auto* bar = new SettingTitleBar(title, [&context]() -> AppRouter& { return context.app().router(); });
    bar->addAction(QStringLiteral("saveButton"), materialIcon::save, {}, [this] { save(); });
    m_bodyHolder->setContentsMargins(24, 8, 24, 16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(m_bodyHolder, 1);
}

void ChoicePage::preselect()
{
    // A choice already made but not saved survives hiding and showing again; only an empty one is
    // replaced.
    if (m_choice.value().isEmpty())
        m_choice.setValue(appliedChoice());
}

void ChoicePage::setBody(QWidget* body)
{
    // The previous body is deleted before the new one is added, so only one shows; at first m_body
    // is null and nothing is deleted.
    delete m_body;
    m_body = body;
    m_bodyHolder->addWidget(body);
}

void ChoicePage::showEvent(QShowEvent* event)
{
    // Preselection runs under guarded, then the base class handles the show event.
    guarded(QStringLiteral("ChoicePage.preselect"), [this] { preselect(); });
    QWidget::showEvent(event);
}

}  // namespace qv
