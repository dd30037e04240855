/*
 * Maps locale names to the locales the application shows, and drives LocaleBloc, which loads the
 * stored name when constructed. Names are split on '_' into a language and a country.
 * mapLocaleName narrows any name to zh_TW, zh_CN or en_US, while readLocale keeps the stored parts
 * as written. handle writes a changed name through the localeName preference item before emitting
 * its mapped locale, or maps the item's stored value on a load request.
 */
#include "core/appearance/locale_bloc.h"

#include "core/preferences/pref_item.h"
#include "core/preferences/pref_keys.h"

#include <QStringList>

namespace qv {

namespace {

AppLocale splitLocaleName(const QString& name)
{
    // Only the first two parts count, so "zh_TW_x" gives zh and TW; a missing part comes back from
    // value() as an empty string.
    const QStringList parts = name.split(QLatin1Char('_'));
    return {parts.value(0), parts.value(1)};
}

}  // namespace

QString AppLocale::name() const
{
    // "fr" with no country gives "fr"; zh with TW gives "zh_TW".
    return country.isEmpty() ? language : language + QLatin1Char('_') + country;
}

AppLocale mapLocaleName(const QString& name)
{
    const AppLocale locale = splitLocaleName(name);
    // Only the language zh is kept. "TW_zh" has TW as its language and maps to en_US.
    if (locale.language == QLatin1String("zh"))
        return {QStringLiteral("zh"),
                locale.country == QLatin1String("TW") ? QStringLiteral("TW") : QStringLiteral("CN")};
    return {QStringLiteral("en"), QStringLiteral("US")};
}

std::optional<AppLocale> readLocale(PreferenceStore& store)
{
    const std::optional<QString> stored = store.readText(prefkeys::localeName);
    if (!stored)
        return std::nullopt;
    return splitLocaleName(*stored);
}

QString describeState(const LocaleState& state)
{
    return QStringLiteral("LocaleState(%1)").arg(state.locale.name());
}

QString describeEvent(const LocaleEvent& event)
{
    if (const auto* changed = std::get_if<LocaleChanged>(&event))
        return QStringLiteral("LocaleChanged(%1)").arg(changed->name);
    return QStringLiteral("LocaleLoadRequested");
}

LocaleBloc::LocaleBloc(PreferenceStore& store, StateObserver* observer, QObject* parent)
    : StateHolder(QStringLiteral("LocaleBloc"), {}, observer, parent), m_store(store)
{
    // Added from a named value: GCC 12 takes the moved temporary for uninitialised.
    const LocaleEvent load = LocaleLoadRequested{};
    // The load is queued like any other event, so the stored locale replaces en_US only once the
    // event loop runs its handler.
    add(load);
}

void LocaleBloc::handle(const LocaleEvent& event)
{
    const PrefItem item = PrefItem::localeName(m_store);
    if (const auto* changed = std::get_if<LocaleChanged>(&event)) {
        writePreference(item, changed->name);
        emitState({mapLocaleName(changed->name)});
        return;
    }
    // "zh_HK" is shown here as zh_CN, whereas readLocale keeps HK.
    emitState({mapLocaleName(readPreference(item))});
}

}  // namespace qv
