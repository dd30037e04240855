/*
 * Shows the settings home: a title bar with a home button and a settings menu, then a line of the
 * file actions the quick-actions page offers, a line of the configured CLI tool paths and a list
 * of stored preferences. refresh rebuilds both lines and the list. It runs at the end of the
 * constructor and again on every showEvent, so coming back from a setting page shows what that
 * page saved. Menu items other than help open the setting route tied to them, while help opens the
 * configuration help document.
 */
#include "settings/setting_pages/settings_home_page.h"

#include "core/base/string_lists.h"
#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/controls/key_value_list.h"
#include "core/controls/material_icons.h"
#include "core/controls/menu_button.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/enum_names.h"
#include "core/logger/app_logger.h"
#include "core/preferences/plugin_actions.h"
#include "core/router/route_paths.h"
#include "core/router/route_table.h"
#include "core/router/router_app.h"
#include "online/documents/help_link.h"
#include "platform/platform_services.h"
#include "settings/setting_pages/setting_title_bar.h"
#include "settings/setting_pages/shown_preferences.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

QString toolPathsText(const QMap<QString, QString>& toolPaths)
{
    // QMap iterates in key order, so the entries reach mapText sorted by tool name.
    std::vector<std::pair<QString, QString>> entries;
    for (auto it = toolPaths.cbegin(); it != toolPaths.cend(); ++it)
        entries.emplace_back(it.key(), it.value());
    return mapText(entries);
}

SettingsHomePage::SettingsHomePage(const AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_menu(new MenuButton), m_plugins(new QLabel), m_tools(new QLabel),
      m_listHolder(new QVBoxLayout)
{
    setObjectName(QStringLiteral("settingsHomePage"));
    auto* bar =
        new SettingTitleBar(QStringLiteral("Setting"), [&context]() -> AppRouter& { return context.app().router(); });
    bar->addAction(QStringLiteral("homeButton"), materialIcon::home, QStringLiteral("Home page"),
                   [&context] { context.app().router().go(routes::kHome); });
    m_menu->setObjectName(QStringLiteral("settingsMenu"));
    m_menu->setItems(settingsMenuItems());
    // Labels come from this page's localizations through a function rather than as fixed texts.
    m_menu->setLabelOf([this](const QString& name) { return settingsMenuLabel(appLocalizationsOf(*this), name); });
    m_menu->setOnSelected([this](MenuTool item, const QVariant&) { openSettingsMenuItem(item); });
    bar->addTrailingWidget(m_menu);

    m_plugins->setObjectName(QStringLiteral("pluginsLine"));
    m_tools->setObjectName(QStringLiteral("cliToolsLine"));
    for (QLabel* line : {m_plugins, m_tools}) {
        line->setAlignment(Qt::AlignHCenter);
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 0, 24, 16);
    body->setSpacing(8);
    body->addSpacing(20);
    body->addWidget(m_plugins);
    body->addWidget(m_tools);
    body->addSpacing(12);
    // m_listHolder stays empty here; refresh puts the preference list into it.
    body->addLayout(m_listHolder, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    refresh();
}

void SettingsHomePage::showEvent(QShowEvent* event)
{
    // Refreshing on every show picks up preferences that another page wrote while this one was
    // hidden.
    guarded(QStringLiteral("SettingsHomePage.refresh"), [this] { refresh(); });
    QWidget::showEvent(event);
}

void SettingsHomePage::refresh()
{
    ShownPreferences entries = readShownPreferences(m_context.stores.hashKeyStore());
    const QString pluginsKey = hashKeyName(HashKey::prefsPlugins);
    // The prefsPlugins entry is dropped from the list because the plugins line above shows the
    // offered actions instead.
    std::erase_if(entries, [&](const auto& entry) { return entry.first == pluginsKey; });
    // What the quick-actions page offers, from the one store both read; the key store's copy of
    // the text is only a record of the last save (and a fresh install has none).
    QStringList offered;
    for (qz::PathAction action : effectivePluginActions(m_context.stores.plugins))
        offered << enumNameText(action);
    // E.g. a plugins store that yields list and search shows "Plugins: list,search".
    m_plugins->setText(QStringLiteral("Plugins: ") + offered.join(QLatin1Char(',')));
    const AppConfig& config = m_context.services.appConfig;
    m_tools->setText(QStringLiteral("cliTools: ") + toolPathsText(config.toolPaths()));

    // The old list is deleted and a new one is built from the fresh entries, rather than updated
    // in place.
    delete m_list;
    m_list = new KeyValueList(entries, preferenceKeyLabel);
    m_list->setObjectName(QStringLiteral("shownPreferences"));
    m_listHolder->addWidget(m_list);
}

void SettingsHomePage::openSettingsMenuItem(MenuTool item)
{
    if (item != MenuTool::help) {
        // An item with no route under /setting does nothing.
        if (const RouteSpec* route = findRouteByMenuItem(routes::kSetting, item))
            m_context.app().router().go(route->path);
        return;
    }
    const QString lang = appLocalizationsOf(*this).localeName();
    UrlLauncher* launcher = m_context.services.platform.urlLauncher;
    // No launcher or a failed open only logs a warning.
    if (!launcher || !openHelpDocument(*launcher, LinkFile::qvoDocConfig, lang))
        m_context.services.logger.warning(QStringLiteral("SettingsHomePage, the help document could not be opened"));
}

}  // namespace qv
