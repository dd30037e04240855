/*
 * Loads Qt's qtbase catalog for Chinese locales only, from the installed translations folder. Any
 * failed load gives none, and the caller goes without it.
 */
#include "core/l10n/toolkit_translations.h"

#include <QLibraryInfo>

namespace qv {

std::unique_ptr<QTranslator> loadToolkitTranslations(const QLocale& locale)
{
    if (locale.language() != QLocale::Chinese)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

}  // namespace qv
