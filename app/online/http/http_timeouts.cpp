#include "online/http/http_timeouts.h"

namespace qv {
namespace {

HttpTimeouts& current()
{
    static HttpTimeouts timeouts;
    return timeouts;
}

}  // namespace

HttpTimeouts httpTimeouts()
{
    return current();
}

ScopedHttpTimeouts::ScopedHttpTimeouts(HttpTimeouts timeouts) : m_previous(current())
{
    current() = timeouts;
}

ScopedHttpTimeouts::~ScopedHttpTimeouts()
{
    current() = m_previous;
}

}  // namespace qv
