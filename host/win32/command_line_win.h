// The Windows command line, read with the Windows API alone.
#pragma once

#include <string>
#include <vector>

namespace qv {

// UTF-16 to UTF-8, strictly: "" for no text, an empty text, or one with an unpaired surrogate.
std::string wideToUtf8(const wchar_t* text);
// The process's command line split by CommandLineToArgvW without the program path, each converted
// with wideToUtf8; empty when the command line cannot be split.
std::vector<std::string> commandLineArgumentsUtf8();

}  // namespace qv
