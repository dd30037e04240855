/*
 * Holds what every system's reader shares: the device identifier digest, the package map, the
 * failure map and the compile-time choice of reader.
 */
#include "platform/device_info/device_info.h"

#ifdef _WIN32
#include "platform/device_info/windows_device_info.h"
#else
#include "platform/device_info/linux_device_info.h"
#endif

#include <QCryptographicHash>

namespace qv {

QString deviceIdentifier(const QByteArray& machineId, const QString& appName)
{
    // Whitespace-only bytes count as missing, since trimmed() empties them.
    if (machineId.trimmed().isEmpty())
        throw DeviceIdError("The machine identifier could not be read, so no device identifier can be derived.");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(machineId);
    hash.addData(appName.toUtf8());
    // The 32 digest bytes become 64 lower-case hexadecimal digits.
    return QString::fromLatin1(hash.result().toHex());
}

InfoMap packageInfoMap(const PackageIdentity& identity)
{
    // Keys in alphabetical order; loadPackageInfo returns them in this order.
    return {
        {QStringLiteral("appName"), identity.appName},
        {QStringLiteral("buildNumber"), identity.buildNumber},
        {QStringLiteral("packageName"), identity.packageName},
        {QStringLiteral("version"), identity.version},
    };
}

InfoMap failedDeviceInfo()
{
    return {{QStringLiteral("Error:"), QStringLiteral("Failed to get platform version.")}};
}

std::unique_ptr<DeviceInfo> createSystemDeviceInfo(PackageIdentity identity)
{
#ifdef _WIN32
    // Chosen when compiling; a Windows build never contains the Linux reader.
    return std::make_unique<WindowsDeviceInfo>(std::move(identity));
#else
    return std::make_unique<LinuxDeviceInfo>(std::move(identity));
#endif
}

}  // namespace qv
