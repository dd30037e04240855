// Qt's own texts (dialog buttons, context menus) in the application's language.
#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace qv {

// The translator of Qt's own texts for a Chinese locale, loaded from the installed Qt translations;
// none for English (Qt's own language) and when no translation is installed. The caller installs
// it on the application and keeps it while it is installed.
std::unique_ptr<QTranslator> loadToolkitTranslations(const QLocale& locale);

}  // namespace qv
