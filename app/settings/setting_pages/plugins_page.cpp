/*
 * Shows every file action as a check box and saves the ticked names as the plugins preference and
 * as a prefsPlugins entry in the hash-key store. The constructor fills m_chosen from the stored
 * text, or with every action when nothing is stored. It hands that same list to PluginActionList,
 * which edits it as boxes are toggled, so saving reads the current ticks straight from m_chosen.
 */
#include "settings/setting_pages/plugins_page.h"

#include "core/controls/material_icons.h"
#include "core/controls/snack_bar.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/enum_names.h"
#include "core/logger/app_logger.h"
#include "core/preferences/hash_key_store.h"
#include "core/preferences/plugin_actions.h"
#include "core/preferences/pref_item.h"
#include "core/router/router_app.h"
#include "online/documents/help_link.h"
#include "platform/platform_services.h"
#include "settings/setting_pages/plugin_action_list.h"
#include "settings/setting_pages/setting_title_bar.h"

#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

std::vector<qz::PathAction> offeredActions()
{
    // Every enumerator of PathAction, in enumValues order, so each action gets a row.
    constexpr auto all = qz::enumValues<qz::PathAction>();
    return {all.begin(), all.end()};
}

}  // namespace

PluginsPage::PluginsPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pluginsPage"));
    const std::vector<qz::PathAction> offered = offeredActions();
    const QString stored = readPreference(context.stores.plugins);
    // An empty stored text means nothing was saved yet, and every action starts ticked.
    if (stored.isEmpty()) {
        for (qz::PathAction action : offered)
            m_chosen << enumNameText(action);
    } else {
        // Trimmed as the quick-actions page reads them, so that " search" shows ticked.
        m_chosen = pluginNamesOf(stored);
    }

    // The router is looked up through the context when the bar needs it, not at construction.
    auto* bar =
        new SettingTitleBar(QStringLiteral("Plugins"), [&context]() -> AppRouter& { return context.app().router(); });
    bar->addAction(QStringLiteral("saveButton"), materialIcon::save, {}, [this] { savePluginChoice(); });
    bar->addAction(QStringLiteral("helpButton"), materialIcon::help, {}, [this] { openPluginsHelp(); });

    m_list = new PluginActionList(offered, m_chosen);
    m_list->setContentsMargins(24, 0, 24, 16);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
}

void PluginsPage::savePluginChoice()
{
    // The text is taken before the empty case below, so an empty choice saves the text that
    // pluginChoiceText gives for an empty list.
    const QString text = pluginChoiceText(m_chosen);
    if (m_chosen.isEmpty()) {
        // Nothing ticked stores the two actions that are always offered; the page shows them so.
        m_chosen = pluginNamesOf(text);
        for (const QString& name : m_chosen) {
            if (const auto action = qz::enumFromName<qz::PathAction>(name.toStdString()))
                m_list->row(*action)->setChecked(true);
        }
    }
    // The preference is what the quick-actions and landing pages read: its write is the outcome.
    const bool written = writePreference(m_context.stores.plugins, text);
    // The hash-key entry is written whether or not the preference write succeeded.
    putPreferenceEntries(m_context.stores.hashKeyStore().box(), {{HashKey::prefsPlugins, text}});
    if (written) {
        m_context.app().messenger().showSnackBar(QStringLiteral("save complete"));
        return;
    }
    // On failure, the log and the snack bar both name the preference file with native separators.
    const QString file = QDir::toNativeSeparators(m_context.stores.plugins.prefKey().store().filePath());
    m_context.services.logger.warning(QStringLiteral("PluginsPage, the preference file could not be written: ") + file);
    m_context.app().messenger().showSnackBar(QStringLiteral("failure: save plugins, cannot write ") + file);
}

void PluginsPage::openPluginsHelp()
{
    UrlLauncher* launcher = m_context.services.platform.urlLauncher;
    // A missing URL launcher or a failed open only logs a warning; the user sees no message.
    if (!launcher || !openHelpDocument(*launcher, LinkFile::qvoDocPlugin, appLocalizationsOf(*this).localeName()))
        m_context.services.logger.warning(QStringLiteral("PluginsPage, the help document could not be opened"));
}

}  // namespace qv
