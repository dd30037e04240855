// The process environment copy.
#include "engine/platform/environment.h"

#include <cstdlib>
#include <string_view>

#ifndef _WIN32
extern char** environ;  // NOLINT: the POSIX environment block
#endif

namespace qz {

VariableMap parseEnvironmentBlock(const char* const* entries) {
    VariableMap result;
    if (entries == nullptr) return result;
    for (; *entries != nullptr; ++entries) {
        const std::string_view entry(*entries);
        // Windows keeps per-drive directories as "=C:=C:\x"; the name starts after the first
        // character, so a leading "=" cannot end the name.
        const std::size_t equals = entry.find('=', 1);
        if (equals == std::string_view::npos) continue;
        result.emplace(std::string(entry.substr(0, equals)), std::string(entry.substr(equals + 1)));
    }
    return result;
}

const VariableMap& processEnvironment() {
#ifdef _WIN32
    static const VariableMap snapshot = parseEnvironmentBlock(_environ);
#else
    static const VariableMap snapshot = parseEnvironmentBlock(environ);
#endif
    return snapshot;
}

}  // namespace qz
