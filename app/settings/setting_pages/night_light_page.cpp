/*
 * Offers following the system, light or dark as radio rows whose values are the mode names system,
 * light and dark, with other texts as labels; the applied theme mode's name is what starts
 * selected.
 */
#include "settings/setting_pages/night_light_page.h"

#include "core/appearance/theme_bloc.h"
#include "core/preferences/hash_key_store.h"

namespace qv {

NightLightPage::NightLightPage(const AppContext& context, QWidget* parent)
    : ChoicePage(context, QStringLiteral("Night-Light-Setting"), parent)
{
    setObjectName(QStringLiteral("nightLightPage"));
    preselect();
    setBody(new ChoiceRadioList(choice(), {{QStringLiteral("system"), QStringLiteral("AUTO")},
                                           {QStringLiteral("light"), QStringLiteral("LightMode")},
                                           {QStringLiteral("dark"), QStringLiteral("NightMode")}}));
}

QString NightLightPage::appliedChoice() const
{
    return themeModeName(context().blocs.theme.state().mode);
}

void NightLightPage::save()
{
    // The choice is always one of the rows' mode names or the applied mode's.
    const QString name = choice().value();
    // A name that names no mode returns without sending anything or writing prefsNightLight.
    const std::optional<ThemeMode> mode = themeModeFromName(name);
    if (!mode)
        return;
    context().blocs.theme.add(ThemeModeChanged{*mode});
    putPreferenceEntries(context().stores.hashKeyStore().box(), {{HashKey::prefsNightLight, name}});
}

}  // namespace qv
