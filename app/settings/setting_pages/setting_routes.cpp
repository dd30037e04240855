/*
 * Maps each /setting route path to a factory that builds a new page on every call and ignores the
 * route match.
 */
#include "settings/setting_pages/setting_routes.h"

#include "core/router/route_paths.h"
#include "settings/setting_pages/font_page.h"
#include "settings/setting_pages/locale_page.h"
#include "settings/setting_pages/night_light_page.h"
#include "settings/setting_pages/plugins_page.h"
#include "settings/setting_pages/settings_home_page.h"
#include "settings/setting_pages/system_info_page.h"

namespace qv {

QMap<QString, AppRouter::PageFactory> settingPages(const AppContext& context, PageCache& pageCache)
{
    using namespace routes;
    // Every factory captures context and pageCache by reference, so both must outlive the map and
    // any factory copied from it; only the font page uses the cache.
    return {
        {kSetting, [&context](const RouteMatch&) { return new SettingsHomePage(context); }},
        {kSettingSysinfo, [&context](const RouteMatch&) { return new SystemInfoPage(context); }},
        {kSettingFont, [&context, &pageCache](const RouteMatch&) { return new FontPage(context, pageCache); }},
        {kSettingLocale, [&context](const RouteMatch&) { return new LocalePage(context); }},
        {kSettingNightLight, [&context](const RouteMatch&) { return new NightLightPage(context); }},
        {kSettingPlugin, [&context](const RouteMatch&) { return new PluginsPage(context); }},
    };
}

}  // namespace qv
