// Where the system's "reg" program lies: reg.exe in the system directory, never one found in the
// current folder or on PATH.
#pragma once

#ifdef _WIN32

#include <string>

namespace qv {

// The full path of reg.exe in the system directory; empty when the system directory is unknown.
std::wstring systemRegPath();

}  // namespace qv

#endif
