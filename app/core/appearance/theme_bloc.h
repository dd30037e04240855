// The theme mode state holder: light, dark or following the system, stored under "themeModeName".
#pragma once

#include "core/base/state_holder.h"
#include "core/preferences/preference_store.h"
#include "core/style/palettes.h"

#include <QPalette>
#include <QString>

#include <optional>
#include <variant>

namespace qv {

enum class ThemeMode { system, light, dark };

QString themeModeName(ThemeMode mode);
// None for a name that is not one of "system", "light" and "dark".
std::optional<ThemeMode> themeModeFromName(const QString& name);

// The stored theme mode; "system" when none is stored or the stored name is not a mode.
ThemeMode readThemeMode(PreferenceStore& store);

// The palette a mode shows: "system" follows the platform's palette, dark when its window is darker
// than its text.
PaletteMode paletteModeFor(ThemeMode mode, const QPalette& platformPalette);

struct ThemeModeState {
    ThemeMode mode = ThemeMode::system;
    bool operator==(const ThemeModeState&) const = default;
};

struct ThemeLoadRequested {};
struct ThemeModeChanged {
    ThemeMode mode;
};
using ThemeEvent = std::variant<ThemeLoadRequested, ThemeModeChanged>;

QString describeState(const ThemeModeState& state);
QString describeEvent(const ThemeEvent& event);

class ThemeBloc final : public StateHolder<ThemeModeState, ThemeEvent> {
public:
    // Starts at "system" and loads the stored mode at once.
    explicit ThemeBloc(PreferenceStore& store, StateObserver* observer = nullptr, QObject* parent = nullptr);

protected:
    void handle(const ThemeEvent& event) override;

private:
    PreferenceStore& m_store;
};

}  // namespace qv
