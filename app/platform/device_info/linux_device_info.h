// Device information on Linux: the host name, cores, memory, user, kernel version and the
// distribution's name, under the same keys the Windows reader uses where Linux has such a value.
#pragma once

#ifndef _WIN32

#include "platform/device_info/device_info.h"

namespace qv {

class LinuxDeviceInfo final : public DeviceInfo {
public:
    explicit LinuxDeviceInfo(PackageIdentity identity) : m_identity(std::move(identity)) {}

    InfoMap loadDeviceInfo() override;
    InfoMap loadPackageInfo() override;
    QString deviceId() override;

private:
    PackageIdentity m_identity;
};

// The build label that stands in for the Windows one: the kernel type and the processor
// architecture in the Windows spelling ("linux.amd64", "linux.arm64", "linux.x86").
QString linuxBuildLabEx(const QString& kernelType, const QString& cpuArchitecture);

}  // namespace qv

#endif
