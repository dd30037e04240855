// The quick-actions page's help text, written into an empty console when the page opens.
#pragma once

#include "core/l10n/app_localizations.h"

#include <string>

namespace qv {

// The help lines of the language, each ended by a line break.
std::string shortcutHelpText(AppLocalizations::Kind language);

}  // namespace qv
