// Lists of texts between the two kinds of string: the pages keep Qt texts; the state holders, the
// record and the engine take standard strings. Also the log lines' forms of Qt lists and maps.
#pragma once

#include <QStringList>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qv {

std::vector<std::string> toStdStrings(const QStringList& texts);
QStringList toQStrings(const std::vector<std::string>& texts);

// "[" + the items joined by ", " + "]", as the engine writes lists in log lines.
QString listText(const QStringList& items);
// "{" + the pairs written "key: value", joined by ", ", + "}", as the engine writes maps; pairs keep
// their order.
QString mapText(std::span<const std::pair<QString, QString>> pairs);

}  // namespace qv
