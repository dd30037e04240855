// Platform profiles and the scoped override.
#include "engine/platform/profile.h"

namespace qz {

namespace {

// The native profile is made on the first call and then kept for the rest of the process, so
// currentProfile can hand out a reference that stays valid.
const PlatformProfile& nativeProfile() {
    static const PlatformProfile profile = PlatformProfile::native();
    return profile;
}

// Points at the innermost live ScopedProfile's own copy, or is null when none is in force; it is a
// plain global with no locking.
const PlatformProfile* g_override = nullptr;

}  // namespace

PlatformProfile PlatformProfile::forWindows() {
    return PlatformProfile{"windows", "%USERPROFILE%", "\r\n", true, PathStyle::windows};
}

PlatformProfile PlatformProfile::forLinux() { return PlatformProfile{"linux", "~", "\n", false, PathStyle::posix}; }

PlatformProfile PlatformProfile::native() {
#ifdef _WIN32
    return forWindows();
#else
    return forLinux();
#endif
}

const PlatformProfile& currentProfile() { return g_override != nullptr ? *g_override : nativeProfile(); }

// m_previous keeps whatever override was in force before, so that nested scopes unwind one at a
// time as they are destroyed.
ScopedProfile::ScopedProfile(PlatformProfile profile) : m_profile(std::move(profile)), m_previous(g_override) {
    g_override = &m_profile;
}

// Puts back the profile this scope replaced, which is null for the outermost scope.
ScopedProfile::~ScopedProfile() { g_override = m_previous; }

}  // namespace qz
