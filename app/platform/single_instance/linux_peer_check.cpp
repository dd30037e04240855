/*
 * Asks the kernel for the connected peer's credentials through SO_PEERCRED. The peer is accepted
 * only when the reply is complete and its user id equals this process's effective user id.
 */
#ifndef _WIN32

#include "platform/single_instance/peer_check.h"

#include <sys/socket.h>
#include <unistd.h>

namespace qv {

bool peerIsCurrentUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return length == sizeof credentials && credentials.uid == geteuid();
}

}  // namespace qv

#endif
