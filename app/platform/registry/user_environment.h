// The user's own environment variables as the system stores them (HKCU\Environment on Windows).
// Free of Qt, so the Windows implementation builds with the system headers alone.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace qv {

// A failed read or write of the stored environment, with the system's reason.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored text value (UTF-8) and whether it is of the kind whose %NAME% references the system
// expands when it reads it (REG_EXPAND_SZ rather than REG_SZ).
struct StoredText {
    std::string text;
    bool expandable = false;
    bool operator==(const StoredText&) const = default;
};

class UserEnvironment {
public:
    virtual ~UserEnvironment() = default;

    // The user's "Path" value as stored, unexpanded; none when the user has none. Throws RegistryError.
    virtual std::optional<StoredText> readPath() = 0;
    // Replaces the user's "Path" value, kind included. Throws RegistryError.
    virtual void writePath(const StoredText& value) = 0;
    // Tells the running programs that the environment changed, so newly started ones see it.
    virtual void announceChange() = 0;
};

}  // namespace qv
