// Opens a page's help document, in the UI language, in the user's browser.
#pragma once

#include "core/l10n/link_file.h"

#include <QString>

namespace qv {

class UrlLauncher;

// Hands the address of `file` under the server's web root, in `lang` ("en" or "zh"; any other
// reads "en"), to `launcher`; false when it could not be opened.
bool openHelpDocument(UrlLauncher& launcher, LinkFile file, const QString& lang);

}  // namespace qv
