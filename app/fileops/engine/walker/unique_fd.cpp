// Closing a descriptor that goes away.
#include "engine/walker/unique_fd.h"

#include <unistd.h>

namespace qz {

UniqueFd::~UniqueFd() {
    if (m_fd >= 0) ::close(m_fd);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        // Closes the descriptor held so far before taking the other's; self-move is skipped so the
        // object does not close its own descriptor.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = m_fd;
    // -1 marks the object as empty, so its destructor then closes nothing.
    m_fd = -1;
    return fd;
}

}  // namespace qz
