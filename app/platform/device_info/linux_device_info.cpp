/*
 * Builds the Linux device information from system calls and Qt's system queries. It adds each key
 * only when a value exists, always in the Windows reader's order. Package information and the
 * device identifier come from the shared helpers in device_info.
 */
#ifndef _WIN32

#include "platform/device_info/linux_device_info.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <pwd.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace qv {

namespace {

QString userName()
{
    // A user whose entry does not fit the 16384-byte buffer, or who has no entry, yields "".
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return {};
}

}  // namespace

QString linuxBuildLabEx(const QString& kernelType, const QString& cpuArchitecture)
{
    QString cpu = cpuArchitecture;
    // Other architectures pass unchanged: "riscv64" stays "riscv64".
    if (cpu == QLatin1String("x86_64"))
        cpu = QStringLiteral("amd64");
    else if (cpu == QLatin1String("i386"))
        cpu = QStringLiteral("x86");
    return kernelType + QLatin1Char('.') + cpu;
}

InfoMap LinuxDeviceInfo::loadDeviceInfo()
{
    InfoMap map;
    map.append({QStringLiteral("computerName"), QSysInfo::machineHostName()});
    // hardware_concurrency returns 0 when the count is unknown, and then no entry is added.
    if (const unsigned cores = std::thread::hardware_concurrency(); cores > 0)
        map.append({QStringLiteral("numberOfCores"), cores});
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0)
        map.append({QStringLiteral("systemMemoryInMegabytes"),
                    qint64(quint64(memory.totalram) * memory.mem_unit / (1024 * 1024))});
    if (const QString user = userName(); !user.isEmpty())
        map.append({QStringLiteral("userName"), user});

    static const QRegularExpression version(QStringLiteral(R"(^(\d+)\.(\d+)(?:\.(\d+))?)"));
    const QRegularExpressionMatch kernel = version.match(QSysInfo::kernelVersion());
    // "6.5.0-14-generic" gives 6, 5 and 0; "5.10" gives no buildNumber entry.
    if (kernel.hasMatch()) {
        map.append({QStringLiteral("majorVersion"), kernel.captured(1).toInt()});
        map.append({QStringLiteral("minorVersion"), kernel.captured(2).toInt()});
        if (kernel.hasCaptured(3))
            map.append({QStringLiteral("buildNumber"), kernel.captured(3).toInt()});
    }
    map.append(
        {QStringLiteral("buildLabEx"), linuxBuildLabEx(QSysInfo::kernelType(), QSysInfo::currentCpuArchitecture())});
    // QSysInfo reports "unknown" when it cannot tell the release.
    if (const QString release = QSysInfo::productVersion(); release != QLatin1String("unknown"))
        map.append({QStringLiteral("displayVersion"), release});
    map.append({QStringLiteral("productName"), QSysInfo::prettyProductName()});
    return map;
}

InfoMap LinuxDeviceInfo::loadPackageInfo()
{
    return packageInfoMap(m_identity);
}

QString LinuxDeviceInfo::deviceId()
{
    // An empty machine identifier makes deviceIdentifier throw DeviceIdError.
    return deviceIdentifier(QSysInfo::machineUniqueId(), m_identity.appName);
}

}  // namespace qv

#endif
