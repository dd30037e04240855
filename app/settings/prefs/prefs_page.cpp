/*
 * Builds the Prefs page: a bar with back, save and menu buttons over a tab widget whose pages are
 * empty holders, each given a freshly made tab when it is shown. Tabs read m_config through
 * tabContext and hand their edits to storeConfigSection, while adoptLoadedConfig replaces the
 * whole record and remakes the visible tab. File work goes to PrefsFileActions, which holds
 * m_config and the page by reference and reads m_popped through its mounted callback. Leaving runs
 * through returnEditedConfig, which pops at most once with a copy of the record.
 */
#include "settings/prefs/prefs_page.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/menu_button.h"
#include "core/controls/page_title.h"
#include "core/l10n/app_localizations.h"
#include "core/router/router_app.h"
#include "online/documents/help_link.h"
#include "platform/platform_services.h"
#include "settings/batch_tabs/batch_tab.h"
#include "settings/batch_tabs/cron_job_tab.h"
#include "settings/batch_tabs/metadata_tab.h"
#include "settings/filter_tabs/filter_tab.h"
#include "settings/filter_tabs/search_tab.h"
#include "settings/prefs/apply_config_section.h"
#include "settings/prefs/open_prefs_page.h"
#include "settings/prefs/prefs_file_actions.h"
#include "settings/prefs/prefs_menu_labels.h"
#include "settings/target_tabs/target_tab.h"
#include "settings/target_tabs/variable_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

template <class Tab>
PrefsTabKind tabKind(const char* label)
{
    return {QString::fromLatin1(label), [](const PrefsTabContext& context) { return new Tab(context); }};
}

// Only direct children are searched, so widgets nested inside a tab are never taken for the tab,
// and a holder whose tab has not been made yet yields nullptr.
PrefsTab* tabIn(const QWidget& area)
{
    return area.findChild<PrefsTab*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

std::vector<PrefsTabKind> prefsTabKinds()
{
    return {tabKind<FilterTab>("filter"),     tabKind<SearchTab>("search"), tabKind<TargetTab>("target"),
            tabKind<VariableTab>("variable"), tabKind<BatchTab>("batch"),   tabKind<MetadataTab>("metadata"),
            tabKind<CronJobTab>("cronjob")};
}

PrefsPage::PrefsPage(const AppContext& context, qz::ConfigRecord config, QWidget* parent)
    : QWidget(parent), m_context(context), m_config(std::move(config)), m_kinds(prefsTabKinds()),
      m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("prefsPage"));
    const AppConfig& appConfig = context.services.appConfig;
    // m_isIos is true only when os is set and equals "ios"; every tab receives it through
    // tabContext.
    m_isIos = appConfig.os.isSet() && appConfig.os() == QStringLiteral("ios");
    // This must come after m_config is built because the deps hold a reference to it; mounted
    // reads m_popped, so a file action that ends after leaving knows the page has gone.
    m_files = std::make_unique<PrefsFileActions>(
        PrefsFileActionsDeps{context, m_config, *this, [this] { return !m_popped; },
                             [this](const qz::ConfigRecord& loaded) { adoptLoadedConfig(loaded); }});

    m_back = glyphToolButton(QStringLiteral("prefsBack"), materialIcon::arrowBack, {}, QStyle::SP_ArrowBack, this);
    QLabel* title = pageTitle(QStringLiteral("Prefs"), this);
    m_save = glyphToolButton(QStringLiteral("saveDefaultConfig"), materialIcon::save,
                             QStringLiteral("save to default yaml"), QStyle::SP_DialogSaveButton, this);
    m_menu = new MenuButton(this);
    m_menu->setObjectName(QStringLiteral("prefsMenu"));
    m_menu->setItems(std::vector{MenuTool::saveas, MenuTool::load, MenuTool::view, MenuTool::help});
    m_menu->setLabelOf([this](const QString& name) {
        return appLocalizationsOf(*this).kind() == AppLocalizations::Kind::zh ? prefsMenuLabelsZh(name)
                                                                              : prefsMenuLabelsEn(name);
    });
    m_menu->setOnSelected([this](MenuTool item, const QVariant&) { onPrefsMenu(item); });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 0);
    bar->addWidget(m_back);
    bar->addWidget(title, 1);
    bar->addWidget(m_save);
    bar->addWidget(m_menu);

    m_tabs->setObjectName(QStringLiteral("prefsTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->tabBar()->setUsesScrollButtons(true);
    m_tabs->tabBar()->setElideMode(Qt::ElideRight);
    // There is one empty holder per kind, in order, so m_tabAreas[i], m_kinds[i] and tab index i
    // stay aligned; the holder's layout is where showTab puts the tab.
    for (const PrefsTabKind& kind : m_kinds) {
        auto* area = new QWidget;
        auto* areaLayout = new QVBoxLayout(area);
        areaLayout->setContentsMargins(0, 0, 0, 0);
        m_tabAreas.push_back(area);
        m_tabs->addTab(area, kind.label);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_tabs, 1);

    connect(m_back, &QToolButton::clicked, this,
            [this] { guarded(QStringLiteral("PrefsPage"), [this] { returnEditedConfig(); }); });
    connect(m_save, &QToolButton::clicked, this,
            [this] { guarded(QStringLiteral("PrefsPage"), [this] { saveDefaultConfig(); }); });
    // The connection is made after the tabs are added, so adding them makes no tab; the first tab
    // is made directly just below.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int index) { guarded(QStringLiteral("PrefsPage"), [&] { showTab(index); }); });
    showTab(0);
}

PrefsPage::~PrefsPage() = default;

PrefsTabContext PrefsPage::tabContext()
{
    return {m_config,
            [this](const QString& section, const qz::ConfigRecord& changed) { storeConfigSection(section, changed); },
            m_context, m_isIos, m_extraArchiveTypes};
}

void PrefsPage::showTab(int index)
{
    // A tab fills its controls from the record when it is made. It is made anew each time it is
    // shown, so that it shows what another tab, a load or an action changed meanwhile, and an edit
    // never writes back a value that the record no longer holds.
    if (index < 0 || index >= static_cast<int>(m_tabAreas.size()))
        return;
    // Deleting the previous tab first keeps each holder at one direct PrefsTab child, which tabIn
    // and currentTab assume; deleting nullptr does nothing when the holder is still empty.
    delete tabIn(*m_tabAreas[index]);
    m_tabAreas[index]->layout()->addWidget(m_kinds[index].make(tabContext()));
}

PrefsTab* PrefsPage::currentTab() const
{
    const int index = m_tabs->currentIndex();
    return index < 0 ? nullptr : tabIn(*m_tabAreas[index]);
}

void PrefsPage::storeConfigSection(const QString& section, const qz::ConfigRecord& changed)
{
    // When applyConfigSection reports no change, no tab is told; otherwise every tab that exists,
    // hidden ones included, gets recordChanged.
    if (!applyConfigSection(m_config, section, changed))
        return;
    for (QWidget* area : m_tabAreas) {
        if (PrefsTab* tab = tabIn(*area))
            tab->recordChanged();
    }
}

void PrefsPage::adoptLoadedConfig(const qz::ConfigRecord& loaded)
{
    // Assignment keeps m_config at the same address, so the reference held by PrefsFileActions
    // stays valid.
    m_config = loaded;
    remakeTabs();
}

void PrefsPage::remakeTabs()
{
    // Hidden tabs are made again when shown; the one on screen now.
    for (QWidget* area : m_tabAreas)
        delete tabIn(*area);
    showTab(m_tabs->currentIndex());
}

void PrefsPage::returnEditedConfig()
{
    // m_popped turns a second call, from the back button or from allowPop, into a no-op, so the
    // result is sent at most once.
    if (m_popped)
        return;
    m_popped = true;
    AppRouter& router = m_context.app().router();
    // The page pops only while it is on top; if another page covers it, m_popped is still set and
    // no result is sent.
    if (router.currentPage() == this)
        router.popConfirmed(QVariant::fromValue(resultCopy()));
}

// Returning false refuses the router's own pop, so the page leaves only through the popConfirmed
// in returnEditedConfig, which carries the edited record.
bool PrefsPage::allowPop()
{
    returnEditedConfig();
    return false;
}

void PrefsPage::saveDefaultConfig()
{
    m_files->saveDefaultConfig();
}

void PrefsPage::onPrefsMenu(MenuTool item)
{
    switch (item) {
    case MenuTool::view:
        m_files->viewConfigAsYaml();
        break;
    case MenuTool::load:
        m_files->loadConfigFile();
        break;
    case MenuTool::saveas:
        m_files->saveConfigAs();
        break;
    case MenuTool::help:
        openHelp();
        break;
    default:
        break;
    }
}

void PrefsPage::openHelp()
{
    // Help opens only where the platform provides a URL launcher; without one the menu item does
    // nothing.
    if (UrlLauncher* launcher = m_context.services.platform.urlLauncher)
        openHelpDocument(*launcher, LinkFile::qvoDocConfig, appLocalizationsOf(*this).localeName());
}

}  // namespace qv
