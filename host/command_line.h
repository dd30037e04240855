// The program's arguments as the application receives them: the texts after the program name,
// each as strict UTF-8. An argument that is not valid text becomes "" at its place, so the ones
// after it keep their positions.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The text of `bytes` when they are valid UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF), "" otherwise. A leading byte-order mark is kept as a character.
QString strictUtf8(std::string_view bytes);

// The arguments after the program name. On Windows they are read again from the process's command
// line, split by the system's rules (`argv` is the C runtime's lossy copy); elsewhere they are argv.
QStringList programArguments(int argc, char** argv);

#ifdef _WIN32
// UTF-16 to UTF-8, strictly: "" for no text, an empty text, or one with an unpaired surrogate.
std::string wideToUtf8(const wchar_t* text);
// The process's command line split by CommandLineToArgvW without the program path, each converted
// with wideToUtf8; empty when the command line cannot be split.
std::vector<std::string> commandLineArgumentsUtf8();
#endif

}  // namespace qv
