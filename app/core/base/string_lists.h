// Lists of texts between the two kinds of string: the pages keep Qt texts; the state holders, the
// record and the engine take standard strings.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace qv {

std::vector<std::string> toStdStrings(const QStringList& texts);
QStringList toQStrings(const std::vector<std::string>& texts);

}  // namespace qv
