// Builds a temporary directory tree for a test: files with chosen content, size, mode and
// modification time, directories and symbolic links. The tree is removed when the builder goes
// away, unless the running test failed: then it is kept and its path printed for inspection.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qz::testing {

class TreeBuilder {
public:
    TreeBuilder();
    ~TreeBuilder();
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    // The tree's root directory (an absolute path without a trailing separator).
    const std::filesystem::path& root() const { return m_root; }
    // root() joined with a relative path.
    std::filesystem::path path(std::string_view relative) const;
    std::string pathText(std::string_view relative) const { return path(relative).string(); }

    // A file with the given content; missing parent directories are created.
    TreeBuilder& file(std::string_view relative, std::string_view content = {});
    // A file of `size` bytes of repeating, non-zero filler.
    TreeBuilder& sizedFile(std::string_view relative, std::uintmax_t size);
    TreeBuilder& dir(std::string_view relative);
    TreeBuilder& symlink(std::string_view relative, const std::filesystem::path& target);
    TreeBuilder& mode(std::string_view relative, mode_t mode);
    // Sets the modification (and access) time, in seconds since the epoch.
    TreeBuilder& mtime(std::string_view relative, std::chrono::system_clock::time_point when);
    TreeBuilder& mtime(std::string_view relative, std::int64_t epochSeconds);

    std::string read(std::string_view relative) const;
    bool exists(std::string_view relative) const;

private:
    std::filesystem::path m_root;
};

// Reads a whole file as bytes; throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace qz::testing
