// A device information service for tests: fixed maps and identifier that a test can change.
#pragma once

#include "platform/device_info/device_info.h"

namespace qv {

class FakeDeviceInfo final : public DeviceInfo {
public:
    // A Windows-like machine on amd64 and the package "Quarvello" 0.1.0.
    FakeDeviceInfo();

    InfoMap loadDeviceInfo() override { return deviceInfo; }
    InfoMap loadPackageInfo() override { return packageInfo; }
    // An empty `id` is a machine whose identifier cannot be read.
    QString deviceId() override
    {
        if (id.isEmpty())
            throw DeviceIdError("The machine identifier could not be read.");
        return id;
    }

    InfoMap deviceInfo;
    InfoMap packageInfo;
    QString id;
};

}  // namespace qv
