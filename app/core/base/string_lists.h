// Lists of texts between the two kinds of string: the pages keep Qt texts; the state holders, the
// record and the engine take standard strings. Also the log lines' "[a, b]" form of a Qt list.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace qv {

std::vector<std::string> toStdStrings(const QStringList& texts);
QStringList toQStrings(const std::vector<std::string>& texts);

// "[" + the items joined by ", " + "]", as the engine writes lists in log lines.
QString listText(const QStringList& items);

}  // namespace qv
