// ShellExecuteW with the target as the file to open: the system opens it with the program
// associated with its type, and no command interpreter ever reads it.
#pragma once

#ifdef _WIN32

#include <string>

namespace qv {

// Opens `target` (a path or an address) with its type's default verb, from `directory`. Answers 0
// when the system took it, otherwise the system's error code (1 when it gave none).
int shellOpen(const std::wstring& target, const std::wstring& directory);

}  // namespace qv

#endif
