// The platform profile: the values that differ between operating systems and that show in the
// engine's texts (records, result lines, glob matching, path texts). Text-level code reads the
// current profile; the native one is Windows' on Windows and Linux's elsewhere. Tests switch to
// another profile for a scope with ScopedProfile.
#pragma once

#include <string>

namespace qz {

enum class PathStyle { posix, windows };

struct PlatformProfile {
    std::string osName;         // written into records: "windows" or "linux"
    std::string homePrefix;     // how result lines write the home directory: "%USERPROFILE%" or "~"
    std::string lineSeparator;  // "\r\n" or "\n"
    bool globIgnoresCase = false;
    PathStyle pathStyle = PathStyle::posix;

    char separator() const { return pathStyle == PathStyle::windows ? '\\' : '/'; }
    bool isWindows() const { return pathStyle == PathStyle::windows; }

    static PlatformProfile forWindows();
    static PlatformProfile forLinux();
    // The profile of the system this program runs on.
    static PlatformProfile native();
};

// The profile in force: the native one unless a ScopedProfile overrides it.
const PlatformProfile& currentProfile();

// Puts another profile in force for its lifetime (tests run the Windows cases on Linux this way).
// Scopes nest; each restores the profile it replaced. Not for use while other threads read it.
class ScopedProfile {
public:
    explicit ScopedProfile(PlatformProfile profile);
    ~ScopedProfile();
    ScopedProfile(const ScopedProfile&) = delete;
    ScopedProfile& operator=(const ScopedProfile&) = delete;

private:
    PlatformProfile m_profile;
    const PlatformProfile* m_previous;
};

}  // namespace qz
