// Whether the process at the other end of an accepted local connection runs as the same user as this
// one. Only such a peer may hand arguments over: they drive file actions, removal included.
#pragma once

#include <QtGlobal>

namespace qv {

// `descriptor` is the accepted socket (a named-pipe handle on Windows).
bool peerIsCurrentUser(qintptr descriptor);

}  // namespace qv
