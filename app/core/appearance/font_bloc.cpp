/*
 * Reads, writes and describes the application font, and drives FontBloc. readFonts parses the JSON
 * text stored under prefkeys::fonts and returns the empty font on any mismatch of shape.
 * fontSettingsJson writes that shape with fontFamily first, and saveFontSettings stores it.
 * FontBloc::handle saves a changed font and emits it, or emits the stored font on a load request;
 * in both paths a font with an empty family is emitted as the empty font.
 */
#include "core/appearance/font_bloc.h"

#include "core/base/string_lists.h"
#include "core/preferences/pref_keys.h"

#include <nlohmann/json.hpp>

namespace qv {

namespace {

// A font without a family becomes the empty font, dropping its fallback list, so an emitted state
// never carries fallbacks without a family.
AppFont shownFont(const AppFont& font)
{
    return font.family.isEmpty() ? AppFont{} : font;
}

QString describeFont(const AppFont& font)
{
    // The family, a comma and the fallback list as listText renders it, used inside the described
    // state and event.
    return font.family + QStringLiteral(", ") + listText(font.fallback);
}

}  // namespace

AppFont readFonts(PreferenceStore& store)
{
    const std::optional<QString> stored = store.readText(prefkeys::fonts);
    if (!stored)
        return {};
    // With exceptions turned off, broken text yields a discarded value instead of throwing, and
    // that value fails the is_object test below.
    const nlohmann::json json = nlohmann::json::parse(stored->toStdString(), nullptr, false);
    if (!json.is_object())
        return {};
    const auto family = json.find("fontFamily");
    const auto fallback = json.find("fallback");
    if (family == json.end() || !family->is_string() || fallback == json.end() || !fallback->is_array())
        return {};
    // AppFont lists fallback before family, so these braces leave fallback empty and set the
    // family.
    AppFont font{{}, QString::fromStdString(family->get<std::string>())};
    for (const nlohmann::json& item : *fallback) {
        // A single entry that is not text discards the whole font, not just that entry.
        if (!item.is_string())
            return {};
        font.fallback << QString::fromStdString(item.get<std::string>());
    }
    return font;
}

QString fontSettingsJson(const AppFont& font)
{
    // ordered_json keeps insertion order, which is what puts fontFamily before fallback in the
    // written text.
    nlohmann::ordered_json json;
    json["fontFamily"] = font.family.toStdString();
    // Set explicitly so an empty fallback list is written as [] rather than left out.
    json["fallback"] = nlohmann::ordered_json::array();
    for (const QString& family : font.fallback)
        json["fallback"].push_back(family.toStdString());
    return QString::fromStdString(json.dump());
}

bool saveFontSettings(PreferenceStore& store, const AppFont& font)
{
    return store.writeText(prefkeys::fonts, fontSettingsJson(font));
}

QString describeState(const FontState& state)
{
    return QStringLiteral("FontState(%1)").arg(describeFont(state.font));
}

QString describeEvent(const FontEvent& event)
{
    if (const auto* changed = std::get_if<FontChanged>(&event))
        return QStringLiteral("FontChanged(%1)").arg(describeFont(changed->font));
    return QStringLiteral("FontLoadRequested");
}

FontBloc::FontBloc(PreferenceStore& store, StateObserver* observer, QObject* parent)
    : StateHolder(QStringLiteral("FontBloc"), {}, observer, parent), m_store(store)
{
}

void FontBloc::handle(const FontEvent& event)
{
    if (const auto* changed = std::get_if<FontChanged>(&event)) {
        // The font is stored as given, empty family included; the emitted state does not depend on
        // whether the store accepted it.
        saveFontSettings(m_store, changed->font);
        emitState({shownFont(changed->font)});
        return;
    }
    emitState({shownFont(readFonts(m_store))});
}

}  // namespace qv
