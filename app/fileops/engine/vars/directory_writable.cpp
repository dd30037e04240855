// The writability test of a directory.
#include "engine/vars/directory_writable.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace qz {

namespace fs = std::filesystem;

namespace {

// Tries fresh names until one can be created; a name that exists already is never touched.
bool createAndRemoveTestDirectory(const fs::path& directory) {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int> pick(0, 999'999);
    constexpr int kAttempts = 64;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path probe = directory / ("._writable_test_" + std::to_string(pick(generator)));
        std::error_code error;
        if (fs::create_directory(probe, error)) {
            fs::remove_all(probe, error);  // a failure to clean up does not change the answer
            return true;
        }
        if (error) return false;  // not a name clash: the directory cannot be written
    }
    return false;
}

}  // namespace

bool isDirectoryWritable(const std::string& directory, std::optional<bool> exists) {
    const fs::path path(directory);
    std::error_code error;
    const bool present = exists.value_or(fs::exists(path, error));
    if (present) return createAndRemoveTestDirectory(path);

    // Only a directory this call created is removed again; one that turns out to exist already
    // is tested like any existing directory.
    const bool created = fs::create_directories(path, error);
    if (error) return false;
    if (!created) return createAndRemoveTestDirectory(path);
    return fs::remove(path, error) && !error;
}

}  // namespace qz
