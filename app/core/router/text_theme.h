// The font of the themes: the stored family with its fallbacks, Roboto with Droid Sans Fallback for
// the languages it suits, or the theme's own font.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace qv {

class UnknownFontFamilyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TextTheme {
    QString family;
    QStringList fallback;
    bool operator==(const TextTheme&) const = default;
};

// `language` is the set locale's language code, none when no locale is set; `installed` the font
// families there are. None keeps the theme's own font. Throws UnknownFontFamilyError "No font family
// by name '<family>' was found." for a family that is not installed.
std::optional<TextTheme> resolveTextTheme(const QString& family, const QStringList& fallback,
                                          const std::optional<QString>& language, const QStringList& installed);

// `base` with the theme's family first and its fallbacks after it.
QFont fontFor(const TextTheme& theme, const QFont& base);

}  // namespace qv
