// DPAPI for the current user: bytes sealed so that only this user on this machine can open them,
// with an entropy text that must be given again to open them.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace qv {

struct SealResult {
    bool ok = false;
    std::string bytes;        // the sealed bytes, or the opened ones
    unsigned long error = 0;  // the system's error code when it failed
};

SealResult dpapiSeal(std::string_view plain, std::string_view entropy);
// Refuses bytes that were not sealed for this user or with this entropy, and any changed byte.
SealResult dpapiOpen(std::string_view sealed, std::string_view entropy);

}  // namespace qv

#endif
