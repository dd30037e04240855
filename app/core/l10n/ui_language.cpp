/*
 * Reads the page's effective locale. The C locale and AnyLanguage name no real language, so they
 * map to "en".
 */
#include "core/l10n/ui_language.h"

#include <QLocale>
#include <QWidget>

namespace qv {

QString uiLanguageCode(const QWidget& page)
{
    const QLocale::Language language = page.locale().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(language);
}

}  // namespace qv
