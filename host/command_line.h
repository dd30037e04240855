// The program's arguments as the application receives them: the texts after the program name,
// each as strict UTF-8. An argument that is not valid text becomes "" at its place, so the ones
// after it keep their positions.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace qv {

// The text of `bytes` when they are valid UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF), "" otherwise. A leading byte-order mark is kept as a character.
QString strictUtf8(std::string_view bytes);

// The arguments after the program name. On Windows they are read again from the process's command
// line, split by the system's rules (`argv` is the C runtime's lossy copy); elsewhere they are argv.
QStringList programArguments(int argc, char** argv);

}  // namespace qv
