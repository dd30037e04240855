// Test helper: puts a time zone (a TZ value) in force for a scope, restoring the previous one.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace qz::testing {

class ScopedTimeZone {
public:
    // Whether a TZ value carries its zone's daylight-saving rules ("CET-1CEST,M3.5.0,M10.5.0/3"). The
    // Windows C runtime reads only the names and offsets of a TZ value.
#ifdef _WIN32
    static constexpr bool kReadsDaylightRules = false;
#else
    static constexpr bool kReadsDaylightRules = true;
#endif

    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        setZone(zone);
    }
    ~ScopedTimeZone() { setZone(m_previous ? m_previous->c_str() : nullptr); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // `zone` null removes TZ, so the system's own zone applies again.
    static void setZone(const char* zone) {
#ifdef _WIN32
        ::_putenv_s("TZ", zone != nullptr ? zone : "");
        ::_tzset();
#else
        if (zone != nullptr) {
            ::setenv("TZ", zone, 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
#endif
    }

    std::optional<std::string> m_previous;
};

}  // namespace qz::testing
