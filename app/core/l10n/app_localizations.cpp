/*
 * Picks the texts object for a locale by its language alone, whatever its country or script. Both
 * objects are file-level constants, so the references handed out stay valid while the program
 * runs. A widget whose locale has no texts falls back to English instead of throwing.
 */
#include "core/l10n/app_localizations.h"

#include "core/l10n/nav_menu_label.h"

#include <QWidget>

namespace qv {

namespace {

const AppLocalizationsEn kEnglish;
const AppLocalizationsZh kChinese;

// The locale as its tag is written: "fr", "zh_TW".
QString localeTag(const QLocale& locale)
{
    // bcp47Name joins its parts with hyphens; they become underscores here for the tag shown in
    // the error message.
    return locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_'));
}

}  // namespace

QString AppLocalizationsEn::navMenuLabel(const QString& name) const
{
    return navMenuLabelEn(name);
}

QString AppLocalizationsZh::navMenuLabel(const QString& name) const
{
    return navMenuLabelZh(name);
}

bool isSupported(const QLocale& locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Chinese;
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::English:
        return kEnglish;
    case QLocale::Chinese:
        return kChinese;
    default:
        break;
    }
    // Reached only for languages the switch lacks; appLocalizationsOf checks isSupported first, so
    // pages never get this error.
    throw UnsupportedLocaleError(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely an issue "
                       "with the localizations generation tool. Please file an issue with the application's "
                       "developers, naming this locale.")
            .arg(localeTag(locale))
            .toStdString());
}

const AppLocalizations& appLocalizationsOf(const QWidget& widget)
{
    const QLocale locale = widget.locale();
    return isSupported(locale) ? lookupAppLocalizations(locale) : kEnglish;
}

}  // namespace qv
