// Temporary test trees.
#include "testing/tree_builder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace qz::testing {

namespace fs = std::filesystem;

namespace {

// Creates the parent directories, then creates or truncates the file; a failed write throws
// std::runtime_error naming the file.
void writeBytes(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write test file " + file.string());
}

}  // namespace

TreeBuilder::TreeBuilder()
{
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the directory it
    // created.
    std::string pattern = (fs::temp_directory_path() / "qz-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    m_root = pattern;
}

TreeBuilder::~TreeBuilder()
{
    // HasFailure covers failures recorded so far in the running test; the tree is then left on
    // disk and its path printed.
    if (::testing::Test::HasFailure()) {
        std::cerr << "test tree kept at " << m_root.string() << '\n';
        return;
    }
    std::error_code ignored;
    // Directories made unreadable by a test would stop the removal: open them up first.
    for (auto it = fs::recursive_directory_iterator(m_root, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Links are skipped because permissions follows them and would change a target outside the
        // tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    // The iterator does not visit the root itself, so it is opened up separately.
    fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_root, ignored);
}

fs::path TreeBuilder::path(std::string_view relative) const
{
    // An empty path gives the root; an absolute one would replace the root under std::filesystem's
    // / rules.
    return relative.empty() ? m_root : m_root / fs::path(relative);
}

TreeBuilder& TreeBuilder::file(std::string_view relative, std::string_view content)
{
    writeBytes(path(relative), content);
    return *this;
}

TreeBuilder& TreeBuilder::sizedFile(std::string_view relative, std::uintmax_t size)
{
    // Byte i is 'a' + i % 26, so size 28 gives the alphabet followed by "ab".
    std::string bytes(size, '\0');
    for (std::uintmax_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    writeBytes(path(relative), bytes);
    return *this;
}

TreeBuilder& TreeBuilder::dir(std::string_view relative)
{
    fs::create_directories(path(relative));
    return *this;
}

TreeBuilder& TreeBuilder::symlink(std::string_view relative, const fs::path& target)
{
    fs::create_directories(path(relative).parent_path());
    // The target is stored as given and need not exist; a relative target resolves from the link's
    // directory.
    fs::create_symlink(target, path(relative));
    return *this;
}

TreeBuilder& TreeBuilder::mode(std::string_view relative, mode_t mode)
{
    // chmod follows symbolic links, so on a link the target's mode changes.
    if (::chmod(path(relative).c_str(), mode) != 0) {
        throw std::system_error(errno, std::generic_category(), "chmod " + pathText(relative));
    }
    return *this;
}

TreeBuilder& TreeBuilder::mtime(std::string_view relative, std::chrono::system_clock::time_point when)
{
    // Splits into seconds and nanoseconds; before the epoch % yields a negative remainder, so a
    // second is borrowed: -1.5 s gives micros -1500000, tv_sec -1 and tv_nsec -500000000, which
    // becomes tv_sec -2 and tv_nsec 500000000.
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(micros / 1000000);
    times[0].tv_nsec = static_cast<long>((micros % 1000000) * 1000);
    if (times[0].tv_nsec < 0) {
        times[0].tv_sec -= 1;
        times[0].tv_nsec += 1000000000L;
    }
    // Access and modification time get the same value.
    times[1] = times[0];
    // With AT_SYMLINK_NOFOLLOW a symbolic link gets its own times, not its target's.
    if (::utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::system_error(errno, std::generic_category(), "utimensat " + pathText(relative));
    }
    return *this;
}

TreeBuilder& TreeBuilder::mtime(std::string_view relative, std::int64_t epochSeconds)
{
    // Only whole seconds can be given here.
    return mtime(relative, std::chrono::system_clock::time_point(std::chrono::seconds(epochSeconds)));
}

std::string TreeBuilder::read(std::string_view relative) const
{
    return readFile(path(relative));
}

bool TreeBuilder::exists(std::string_view relative) const
{
    std::error_code ignored;
    // symlink_status lets a dangling link count as existing; an error reads as not existing.
    return fs::exists(fs::symlink_status(path(relative), ignored));
}

std::string readFile(const fs::path& file)
{
    // Binary mode returns the bytes exactly as stored.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace qz::testing
