/*
 * Offers the two locales en_US and zh_CN as radio rows and preselects the applied locale's name.
 * On save it sends the chosen name to the locale state and records it under prefsLang.
 */
#include "settings/setting_pages/locale_page.h"

#include "core/appearance/locale_bloc.h"
#include "core/preferences/hash_key_store.h"

namespace qv {

LocalePage::LocalePage(const AppContext& context, QWidget* parent)
    : ChoicePage(context, QStringLiteral("Locale-Setting"), parent)
{
    setObjectName(QStringLiteral("localePage"));
    preselect();
    setBody(new ChoiceRadioList(choice(), {{QStringLiteral("en_US"), QStringLiteral("en_US")},
                                           {QStringLiteral("zh_CN"), QStringLiteral("zh_CN")}}));
}

QString LocalePage::appliedChoice() const
{
    return context().blocs.locale.state().locale.name();
}

void LocalePage::save()
{
    // The value is sent as chosen, with no check against the two rows.
    const QString name = choice().value();
    context().blocs.locale.add(LocaleChanged{name});
    putPreferenceEntries(context().stores.hashKeyStore().box(), {{HashKey::prefsLang, name}});
}

}  // namespace qv
