// HKCU\Environment "Path" through the Windows registry API (no Qt, so it builds with the system
// headers alone).
#pragma once

#ifdef _WIN32

#include "platform/registry/user_environment.h"

namespace qv {

class WindowsUserEnvironment final : public UserEnvironment {
public:
    std::optional<StoredText> readPath() override;
    void writePath(const StoredText& value) override;
    void announceChange() override;
};

}  // namespace qv

#endif
