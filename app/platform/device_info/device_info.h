// The device information service: what the program knows about the machine it runs on and about
// itself. The device identifier is derived from the machine's identifier and never reveals it.
#pragma once

#include "platform/device_info/info_map.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace qv {

// The program's own identity, given by the host that builds it.
struct PackageIdentity {
    QString appName;      // "Quarvello"
    QString packageName;  // the installed package's name
    QString version;      // "0.1.0"
    QString buildNumber;
};

// No machine identifier could be read, so no device identifier can be derived.
class DeviceIdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    // The machine's properties that the system has values for, in a fixed order; when the system
    // cannot be asked, the single entry "Error:" with "Failed to get platform version.".
    virtual InfoMap loadDeviceInfo() = 0;
    // appName, buildNumber, packageName and version, in this order.
    virtual InfoMap loadPackageInfo() = 0;
    // 64 lower-case hexadecimal digits (see deviceIdentifier); throws DeviceIdError when the
    // machine has no identifier.
    virtual QString deviceId() = 0;
};

// The SHA-256 digest of the machine identifier followed by the application name, in hexadecimal.
QString deviceIdentifier(const QByteArray& machineId, const QString& appName);

// The package information of `identity`.
InfoMap packageInfoMap(const PackageIdentity& identity);

// The map of a device-information reader that failed.
InfoMap failedDeviceInfo();

// The implementation for the system this program runs on.
std::unique_ptr<DeviceInfo> createSystemDeviceInfo(PackageIdentity identity);

}  // namespace qv
