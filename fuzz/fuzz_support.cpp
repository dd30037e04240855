// Input splitting, the scratch directory and failure reporting of the fuzz targets.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qz::fuzz {

// At the end it returns zero without consuming anything, so a short input reads as if it were
// padded with zero bytes.
std::uint8_t FuzzInput::byte() {
    if (m_rest.empty()) return 0;
    const auto value = static_cast<std::uint8_t>(m_rest.front());
    m_rest.remove_prefix(1);
    return value;
}

// When the separator is missing, at is npos, so substr takes the whole rest and remove_prefix
// empties it; the next call then gives an empty view.
std::string_view FuzzInput::until(char separator) {
    const std::size_t at = m_rest.find(separator);
    const std::string_view part = m_rest.substr(0, at);
    m_rest.remove_prefix(at == std::string_view::npos ? m_rest.size() : at + 1);
    return part;
}

// Example: "a\0\0b" gives "a", "", "b", and a trailing separator gives a final empty part. An
// empty text returns before the loop, giving no parts rather than one empty part.
std::vector<std::string> splitAll(std::string_view text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

const std::string& freshScratchDirectory() {
    // Never destroyed, so that the exit handler can still read it.
    static const std::string& directory = *[] {
        // The lambda runs only on the first call. mkdtemp replaces the XXXXXX in place, so
        // afterwards pattern holds the name of the created directory.
        auto* pattern = new std::string((std::filesystem::temp_directory_path() / "qz-fuzz-XXXXXX").string());
        if (mkdtemp(pattern->data()) == nullptr) fail("cannot create the scratch directory " + *pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        });
        return pattern;
    }();
    std::error_code error;
    // The same error_code serves both the listing and each removal: a removal error fails inside
    // the loop, and a listing error fails after it.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::filesystem::remove_all(entry.path(), error);
        if (error) fail("cannot empty the scratch directory: " + entry.path().string() + ": " + error.message());
    }
    if (error) fail("cannot list the scratch directory " + directory + ": " + error.message());
    return directory;
}

// Compares text only: "/tmp/a" lies within "/tmp/a" and holds "/tmp/a/b", but not "/tmp/ab",
// because the byte after the prefix must be a slash.
bool isWithin(std::string_view path, std::string_view directory) {
    if (path.substr(0, directory.size()) != directory) return false;
    return path.size() == directory.size() || path[directory.size()] == '/';
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    // Flushes first, because abort does not flush streams and the message could otherwise be lost.
    std::fflush(stderr);
    std::abort();
}

}  // namespace qz::fuzz
