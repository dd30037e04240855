// The UI language of a page as the server documents and notices name it: the language code of the
// page's locale ("en", "zh"), "en" when the locale names no language.
#pragma once

#include <QString>

class QWidget;

namespace qv {

QString uiLanguageCode(const QWidget& page);

}  // namespace qv
