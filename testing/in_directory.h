// Moves the process into a directory for a scope, and back when the scope ends.
#pragma once

#include <filesystem>

namespace qz::testing {

class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& dir) : m_before(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(m_before); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path m_before;
};

}  // namespace qz::testing
