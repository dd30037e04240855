/*
 * Converts theme modes to and from their stored names, reads the stored mode, chooses a palette
 * mode and drives ThemeBloc. themeModeFromName searches by calling themeModeName, so the two can
 * only agree on the names. ThemeBloc queues a load when constructed. Its handle writes a changed
 * mode's name through the themeModeName preference item before emitting the mode, or emits the
 * stored mode on a load request.
 */
#include "core/appearance/theme_bloc.h"

#include "core/preferences/pref_item.h"

namespace qv {

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        // Leaving the switch lets "system" also serve as the name returned for any value outside
        // the three enumerators.
        break;
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString& name)
{
    // The comparison is exact and case-sensitive, so "Dark" is not a mode.
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        if (themeModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

ThemeMode readThemeMode(PreferenceStore& store)
{
    // Any stored text that is not a mode name falls back to system.
    return themeModeFromName(readPreference(PrefItem::themeModeName(store))).value_or(ThemeMode::system);
}

PaletteMode paletteModeFor(ThemeMode mode, const QPalette& platformPalette)
{
    switch (mode) {
    case ThemeMode::light:
        return PaletteMode::light;
    case ThemeMode::dark:
        return PaletteMode::dark;
    case ThemeMode::system:
        break;
    }
    // QColor lightness runs from 0 to 255: a window at 30 with text at 220 gives dark, and equal
    // values give light.
    const int window = platformPalette.color(QPalette::Window).lightness();
    const int text = platformPalette.color(QPalette::WindowText).lightness();
    return window < text ? PaletteMode::dark : PaletteMode::light;
}

QString describeState(const ThemeModeState& state)
{
    return QStringLiteral("ThemeModeState(%1)").arg(themeModeName(state.mode));
}

QString describeEvent(const ThemeEvent& event)
{
    if (const auto* changed = std::get_if<ThemeModeChanged>(&event))
        return QStringLiteral("ThemeModeChanged(%1)").arg(themeModeName(changed->mode));
    return QStringLiteral("ThemeLoadRequested");
}

ThemeBloc::ThemeBloc(PreferenceStore& store, StateObserver* observer, QObject* parent)
    : StateHolder(QStringLiteral("ThemeBloc"), {}, observer, parent), m_store(store)
{
    // Queued, so the stored mode replaces system only after the event loop runs the handler.
    add(ThemeLoadRequested{});
}

void ThemeBloc::handle(const ThemeEvent& event)
{
    if (const auto* changed = std::get_if<ThemeModeChanged>(&event)) {
        // The mode's name is written before the new state is emitted.
        writePreference(PrefItem::themeModeName(m_store), themeModeName(changed->mode));
        emitState({changed->mode});
        return;
    }
    emitState({readThemeMode(m_store)});
}

}  // namespace qv
