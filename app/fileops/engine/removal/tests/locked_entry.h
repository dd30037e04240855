// Test helper: makes a file unwritable or a directory's entries undeletable for the length of a
// scope, even for root (the immutable attribute), falling back to permission bits for other users.
#pragma once

#include <filesystem>

namespace qz::testing {

class LockedEntry {
public:
    // Locks `path`; `locked()` tells whether that worked on this machine.
    explicit LockedEntry(std::filesystem::path path);
    ~LockedEntry();
    LockedEntry(const LockedEntry&) = delete;
    LockedEntry& operator=(const LockedEntry&) = delete;

    bool locked() const { return m_immutable || m_chmodded; }

private:
    std::filesystem::path m_path;
    bool m_immutable = false;
    bool m_chmodded = false;
    std::filesystem::perms m_perms{};
};

}  // namespace qz::testing
