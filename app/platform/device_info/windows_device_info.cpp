/*
 * Gathers the Windows device information as an ordered list of named values: the kernel's version,
 * the computer and user names, processor count and memory, and values under the CurrentVersion and
 * SQMClient registry keys. Registry reads go through a small read-only key wrapper whose lookups
 * return nothing when the key or value is missing or of another type, so such values are left out
 * of the list rather than added empty. Only a failed kernel version query replaces the whole
 * result, with failedDeviceInfo().
 */
#ifdef _WIN32

#include "platform/device_info/windows_device_info.h"

#include <QDateTime>
#include <QSysInfo>

#include <windows.h>

#include <lmcons.h>

#include <cwchar>
#include <optional>
#include <string>

namespace qv {

namespace {

const wchar_t kCurrentVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const wchar_t kSqmClientKey[] = L"SOFTWARE\\Microsoft\\SQMClient";

// A key of HKEY_LOCAL_MACHINE opened for reading in the 64-bit view, also from a 32-bit build.
class RegistryKey {
public:
    explicit RegistryKey(const wchar_t* subKey)
    {
        // KEY_WOW64_64KEY makes a 32-bit build read the 64-bit registry view; a failed open leaves
        // the handle null, and every later lookup then gives nothing.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ | KEY_WOW64_64KEY, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~RegistryKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    std::optional<QString> text(const wchar_t* name) const
    {
        // The first call only asks for the size in bytes, terminator included; the second reads
        // into a buffer one wide character larger. For "abc" the size is 8, the buffer holds 5
        // characters and is offered as 10 bytes, and wcsnlen then cuts it back to 3 characters.
        // Either call failing, as for a value that is not REG_SZ, gives nothing.
        DWORD size = 0;
        if (!m_key || RegGetValueW(m_key, nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        size = DWORD(buffer.size() * sizeof(wchar_t));
        if (RegGetValueW(m_key, nullptr, name, RRF_RT_REG_SZ, nullptr, buffer.data(), &size) != ERROR_SUCCESS)
            return std::nullopt;
        buffer.resize(wcsnlen(buffer.data(), buffer.size()));
        return QString::fromStdWString(buffer);
    }

    std::optional<DWORD> number(const wchar_t* name) const
    {
        DWORD value = 0;
        DWORD size = sizeof(value);
        // Only a REG_DWORD value is accepted; any other type or a missing value gives nothing.
        if (!m_key || RegGetValueW(m_key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

private:
    HKEY m_key = nullptr;
};

// Looks RtlGetVersion up in ntdll at run time; unlike GetVersionEx, its answer does not depend on
// the executable's compatibility manifest. A nonzero status counts as failure.
std::optional<RTL_OSVERSIONINFOEXW> kernelVersion()
{
    using RtlGetVersion = LONG(WINAPI*)(PRTL_OSVERSIONINFOW);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return std::nullopt;
    const auto get = reinterpret_cast<RtlGetVersion>(GetProcAddress(ntdll, "RtlGetVersion"));
    if (!get)
        return std::nullopt;
    RTL_OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (get(reinterpret_cast<PRTL_OSVERSIONINFOW>(&info)) != 0)
        return std::nullopt;
    return info;
}

QString computerName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    // On success length holds the characters written, without the terminator; a failure gives an
    // empty name, which is still added to the map.
    if (!GetComputerNameW(name, &length))
        return {};
    return QString::fromWCharArray(name, int(length));
}

QString userName()
{
    wchar_t name[UNLEN + 1] = {};
    DWORD length = UNLEN + 1;
    // Here length counts the terminator, hence length - 1; the zero check keeps that subtraction
    // from wrapping.
    if (!GetUserNameW(name, &length) || length == 0)
        return {};
    return QString::fromWCharArray(name, int(length - 1));
}

void addText(InfoMap& map, const char* key, const RegistryKey& registry, const wchar_t* name)
{
    if (const std::optional<QString> value = registry.text(name))
        map.append({QString::fromLatin1(key), *value});
}

}  // namespace

InfoMap WindowsDeviceInfo::loadDeviceInfo()
{
    const std::optional<RTL_OSVERSIONINFOEXW> version = kernelVersion();
    if (!version)
        return failedDeviceInfo();

    InfoMap map;
    map.append({QStringLiteral("computerName"), computerName()});
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    map.append({QStringLiteral("numberOfCores"), uint(system.dwNumberOfProcessors)});
    // Reported in kilobytes, so 16777216 KB becomes 16384 MB; the key is left out when the call
    // fails.
    ULONGLONG kilobytes = 0;
    if (GetPhysicallyInstalledSystemMemory(&kilobytes))
        map.append({QStringLiteral("systemMemoryInMegabytes"), qint64(kilobytes / 1024)});
    map.append({QStringLiteral("userName"), userName()});
    map.append({QStringLiteral("majorVersion"), uint(version->dwMajorVersion)});
    map.append({QStringLiteral("minorVersion"), uint(version->dwMinorVersion)});
    map.append({QStringLiteral("buildNumber"), uint(version->dwBuildNumber)});
    map.append({QStringLiteral("platformId"), uint(version->dwPlatformId)});
    map.append({QStringLiteral("csdVersion"), QString::fromWCharArray(version->szCSDVersion)});
    map.append({QStringLiteral("servicePackMajor"), uint(version->wServicePackMajor)});
    map.append({QStringLiteral("servicePackMinor"), uint(version->wServicePackMinor)});
    map.append({QStringLiteral("suitMask"), uint(version->wSuiteMask)});
    map.append({QStringLiteral("productType"), uint(version->wProductType)});
    map.append({QStringLiteral("reserved"), uint(version->wReserved)});
    const RegistryKey current(kCurrentVersionKey);
    addText(map, "buildLab", current, L"BuildLab");
    addText(map, "buildLabEx", current, L"BuildLabEx");
    // The digital product id is left out: it encodes the product key, and this map is shown and
    // copied to the clipboard.
    addText(map, "displayVersion", current, L"DisplayVersion");
    addText(map, "editionId", current, L"EditionID");
    if (const std::optional<DWORD> installed = current.number(L"InstallDate"))
        map.append({QStringLiteral("installDate"), QDateTime::fromSecsSinceEpoch(qint64(*installed))});
    addText(map, "productId", current, L"ProductId");
    addText(map, "productName", current, L"ProductName");
    addText(map, "registeredOwner", current, L"RegisteredOwner");
    addText(map, "releaseId", current, L"ReleaseId");
    // The temporary key lives until the end of this statement, long enough for the read.
    addText(map, "deviceId", RegistryKey(kSqmClientKey), L"MachineId");
    return map;
}

InfoMap WindowsDeviceInfo::loadPackageInfo()
{
    return packageInfoMap(m_identity);
}

QString WindowsDeviceInfo::deviceId()
{
    // Derived through deviceIdentifier from QSysInfo::machineUniqueId() and the package's app
    // name, not from the registry's MachineId listed above.
    return deviceIdentifier(QSysInfo::machineUniqueId(), m_identity.appName);
}

}  // namespace qv

#endif
