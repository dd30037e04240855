// The help text the home page writes into an empty console: how to list and search files, with
// example command lines, in English or Chinese.
#pragma once

#include <QString>

namespace qv {

class AppLocalizations;

// The lines of the help text, each ended by a line break.
QString homeHelpText(const AppLocalizations& texts);

}  // namespace qv
