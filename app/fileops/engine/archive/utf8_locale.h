// libarchive converts entry names between the current locale's character set and the UTF-8 of
// pax headers and zip records. File names here are UTF-8 whatever the process locale is, so every
// call into libarchive that handles names runs under a UTF-8 character-type locale for the
// calling thread only.
#pragma once

#include <locale.h>

namespace qz {

// Puts a UTF-8 LC_CTYPE in force for the calling thread for its lifetime (nothing changes when
// the system has no UTF-8 locale).
class ScopedUtf8Locale {
public:
    ScopedUtf8Locale();
    ~ScopedUtf8Locale();
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

private:
    locale_t m_previous = nullptr;
};

}  // namespace qz
