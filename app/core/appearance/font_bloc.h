// The font state holder: a font family with its fallback families, stored under "fonts" as the
// JSON object {"fontFamily": family, "fallback": list}, members in that order.
#pragma once

#include "core/base/state_holder.h"
#include "core/preferences/preference_store.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace qv {

// The empty font (no family, no fallback) leaves the platform's font in place.
struct AppFont {
    QStringList fallback;
    QString family;
    bool operator==(const AppFont&) const = default;
};

// The stored font when the "fonts" text is an object whose "fontFamily" is a text and whose
// "fallback" is a list of texts; the empty font in every other case.
AppFont readFonts(PreferenceStore& store);

// The stored form of a font: {"fontFamily":family,"fallback":[...]}.
QString fontSettingsJson(const AppFont& font);

// Stores the font under "fonts"; true when the store accepted it.
bool saveFontSettings(PreferenceStore& store, const AppFont& font);

struct FontState {
    AppFont font;
    bool operator==(const FontState&) const = default;
};

struct FontLoadRequested {};
struct FontChanged {
    AppFont font;
};
using FontEvent = std::variant<FontLoadRequested, FontChanged>;

QString describeState(const FontState& state);
QString describeEvent(const FontEvent& event);

class FontBloc final : public StateHolder<FontState, FontEvent> {
public:
    // Starts with the empty font; loads the stored one on FontLoadRequested.
    explicit FontBloc(PreferenceStore& store, StateObserver* observer = nullptr, QObject* parent = nullptr);

protected:
    void handle(const FontEvent& event) override;

private:
    PreferenceStore& m_store;
};

}  // namespace qv
