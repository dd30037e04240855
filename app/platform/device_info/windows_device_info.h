// Device information on Windows: the computer, processor and memory, the user, and the system's
// version from the kernel and the registry.
#pragma once

#ifdef _WIN32

#include "platform/device_info/device_info.h"

namespace qv {

class WindowsDeviceInfo final : public DeviceInfo {
public:
    explicit WindowsDeviceInfo(PackageIdentity identity) : m_identity(std::move(identity)) {}

    InfoMap loadDeviceInfo() override;
    InfoMap loadPackageInfo() override;
    QString deviceId() override;

private:
    PackageIdentity m_identity;
};

}  // namespace qv

#endif
