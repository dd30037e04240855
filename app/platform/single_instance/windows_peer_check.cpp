/*
 * Tells whether the client at the other end of a named pipe runs as the same user as this process:
 * the client's process id is read from the pipe handle, both processes' tokens are opened for
 * query, and the TokenUser SID of each is read into a buffer the caller owns and compared. Any
 * failed step answers false.
 */
#ifdef _WIN32

#include "platform/single_instance/peer_check.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace qv {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        // Null handles are skipped, so an empty UniqueHandle is never passed to CloseHandle.
        if (handle)
            CloseHandle(handle);
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The user SID of the process token `token`, in `buffer`; nullptr when it cannot be read.
PSID tokenUser(HANDLE token, std::vector<BYTE>& buffer)
{
    DWORD size = 0;
    // The call without a buffer only reports the needed size; size stays 0 when the query fails
    // outright.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0)
        return nullptr;
    buffer.resize(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return nullptr;
    // The SID points into `buffer`, so it stays valid only while that buffer lives and is not
    // resized.
    return reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
}

PSID processUser(HANDLE process, std::vector<BYTE>& buffer)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return nullptr;
    // Closing the token on return is fine because the SID was already copied into the caller's
    // buffer.
    const UniqueHandle owned(token);
    return tokenUser(token, buffer);
}

}  // namespace

bool peerIsCurrentUser(qintptr descriptor)
{
    ULONG clientId = 0;
    if (!GetNamedPipeClientProcessId(reinterpret_cast<HANDLE>(descriptor), &clientId))
        return false;
    const UniqueHandle client(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, clientId));
    if (!client)
        return false;
    // Separate buffers keep both SIDs valid at once for EqualSid.
    std::vector<BYTE> clientBuffer;
    std::vector<BYTE> ownBuffer;
    const PSID clientSid = processUser(client.get(), clientBuffer);
    // GetCurrentProcess gives a pseudo-handle that needs no closing, so it is not wrapped in
    // UniqueHandle.
    const PSID ownSid = processUser(GetCurrentProcess(), ownBuffer);
    return clientSid && ownSid && EqualSid(clientSid, ownSid);
}

}  // namespace qv

#endif
