/*
 * Chooses the font family and fallbacks. When the family is empty, Roboto with Droid Sans Fallback
 * takes its place for the listed languages, or when there is no locale and no fallbacks either;
 * otherwise the given family stands. No result keeps the theme's own font. A family not found
 * among the installed ones, compared without case, throws.
 */
#include "core/router/text_theme.h"

namespace qv {

namespace {

const QStringList kRobotoLanguages{QStringLiteral("zh"), QStringLiteral("jp"), QStringLiteral("kr"),
                                   QStringLiteral("en")};

}  // namespace

std::optional<TextTheme> resolveTextTheme(const QString& family, const QStringList& fallback,
                                          const std::optional<QString>& language, const QStringList& installed)
{
    TextTheme theme{family, fallback};
    const bool robotoForLocale = language && kRobotoLanguages.contains(*language) && family.isEmpty();
    const bool robotoWithoutLocale = !language && family.isEmpty() && fallback.isEmpty();
    if (robotoForLocale || robotoWithoutLocale)
        theme = {QStringLiteral("Roboto"), {QStringLiteral("Droid Sans Fallback")}};
    // For example, language fr with an empty family keeps the empty family and returns none.
    if (theme.family.isEmpty())
        return std::nullopt;
    // The family is checked after the Roboto choice, so Roboto must be installed too.
    if (!installed.contains(theme.family, Qt::CaseInsensitive))
        throw UnknownFontFamilyError("No font family by name '" + theme.family.toStdString() + "' was found.");
    return theme;
}

QFont fontFor(const TextTheme& theme, const QFont& base)
{
    QFont font = base;
    font.setFamilies(QStringList{theme.family} + theme.fallback);
    return font;
}

}  // namespace qv
