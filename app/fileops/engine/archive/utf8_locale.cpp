// The thread's UTF-8 character-type locale for libarchive calls.
#include "engine/archive/utf8_locale.h"

namespace qz {

namespace {

// Made once and never changed: a read-only locale object shared by all threads.
locale_t utf8Locale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        if (made == nullptr) made = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", nullptr);
        return made;
    }();
    return locale;
}

}  // namespace

ScopedUtf8Locale::ScopedUtf8Locale() {
    if (const locale_t locale = utf8Locale()) m_previous = uselocale(locale);
}

ScopedUtf8Locale::~ScopedUtf8Locale() {
    if (m_previous != nullptr) uselocale(m_previous);
}

}  // namespace qz
