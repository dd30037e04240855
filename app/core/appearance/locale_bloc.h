// The locale state holder: English, simplified Chinese or traditional Chinese, stored under
// "localeName" as "lang" or "lang_COUNTRY".
#pragma once

#include "core/base/state_holder.h"
#include "core/preferences/preference_store.h"

#include <QString>

#include <optional>
#include <variant>

namespace qv {

// A language code with a country code ("" when none).
struct AppLocale {
    QString language;
    QString country;
    // "zh_TW", or the language alone without a country.
    QString name() const;
    bool operator==(const AppLocale&) const = default;
};

// The locale the application shows for a locale name: "zh_TW" for Chinese of Taiwan, "zh_CN" for
// any other Chinese, "en_US" for everything else.
AppLocale mapLocaleName(const QString& name);

// The stored locale as written ("zh_HK" stays zh with HK); none when nothing is stored, and the
// platform's locale applies.
std::optional<AppLocale> readLocale(PreferenceStore& store);

struct LocaleState {
    AppLocale locale{QStringLiteral("en"), QStringLiteral("US")};
    bool operator==(const LocaleState&) const = default;
};

struct LocaleLoadRequested {};
struct LocaleChanged {
    QString name;
};
using LocaleEvent = std::variant<LocaleLoadRequested, LocaleChanged>;

QString describeState(const LocaleState& state);
QString describeEvent(const LocaleEvent& event);

class LocaleBloc final : public StateHolder<LocaleState, LocaleEvent> {
public:
    // Starts at en_US and loads the stored locale at once.
    explicit LocaleBloc(PreferenceStore& store, StateObserver* observer = nullptr, QObject* parent = nullptr);

protected:
    void handle(const LocaleEvent& event) override;

private:
    PreferenceStore& m_store;
};

}  // namespace qv
