/*
 * Tests the shared device information helpers, the Linux reader on the machine running the tests,
 * and the fake.
 */
#include "platform/device_info/device_info.h"
#include "platform/device_info/testing/fake_device_info.h"
#include "platform/device_info/linux_device_info.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The keys of the Windows reader, in its order; every system's map uses them in this order.
const QStringList kWindowsKeys = {
    "computerName",     "numberOfCores",    "systemMemoryInMegabytes",
    "userName",         "majorVersion",     "minorVersion",
    "buildNumber",      "platformId",       "csdVersion",
    "servicePackMajor", "servicePackMinor", "suitMask",
    "productType",      "reserved",         "buildLab",
    "buildLabEx",       "displayVersion",   "editionId",
    "installDate",      "productId",        "productName",
    "registeredOwner",  "releaseId",        "deviceId",
};

TEST(DeviceIdentifier, IsTheDigestOfTheMachineIdAndTheApplicationName)
{
    const QByteArray machineId = "0123456789abcdef0123456789abcdef";
    const QString id = deviceIdentifier(machineId, QStringLiteral("Quarvello"));
    // Pins the exact digest, so any change in what is hashed or how it is encoded fails here.
    EXPECT_EQ(id, QStringLiteral("ae0abfd1b06c0b138324ecc02ec600099f5b6e17d465d4b8c8e7f66b502459ab"));
    EXPECT_NE(deviceIdentifier(machineId, QStringLiteral("Other")), id);
    EXPECT_THROW(deviceIdentifier(QByteArray(), QStringLiteral("Quarvello")), DeviceIdError);
    // Whitespace alone counts as no identifier.
    EXPECT_THROW(deviceIdentifier(" \n", QStringLiteral("Quarvello")), DeviceIdError);
}

TEST(PackageInfo, ListsTheIdentityInItsOrder)
{
    const InfoMap map = packageInfoMap(
        {QStringLiteral("Quarvello"), QStringLiteral("quarvello"), QStringLiteral("0.1.0"), QStringLiteral("7")});
    const InfoMap expected = {
        {QStringLiteral("appName"), QStringLiteral("Quarvello")},
        {QStringLiteral("buildNumber"), QStringLiteral("7")},
        {QStringLiteral("packageName"), QStringLiteral("quarvello")},
        {QStringLiteral("version"), QStringLiteral("0.1.0")},
    };
    // InfoEntry compares key and value, and QList compares in order, so this also checks the
    // order.
    EXPECT_EQ(map, expected);
    ASSERT_NE(findInfo(map, QStringLiteral("version")), nullptr);
    EXPECT_EQ(findInfo(map, QStringLiteral("version"))->toString(), QStringLiteral("0.1.0"));
    // A key the map lacks gives null.
    EXPECT_EQ(findInfo(map, QStringLiteral("installTime")), nullptr);
}

#ifndef _WIN32

TEST(LinuxDeviceInfo, UsesTheWindowsKeysInTheirOrderWithoutSecrets)
{
    // Runs on the real machine, so only the form of the values can be checked, not their content.
    LinuxDeviceInfo info(
        {QStringLiteral("Quarvello"), QStringLiteral("quarvello"), QStringLiteral("0.1.0"), QStringLiteral("1")});
    const InfoMap map = info.loadDeviceInfo();
    // Starting at -1, each key's index must rise strictly. This rejects unknown keys (index -1),
    // duplicates and keys out of order.
    int last = -1;
    for (const InfoEntry& entry : map) {
        SCOPED_TRACE(entry.key.toStdString());
        const int index = int(kWindowsKeys.indexOf(entry.key));
        EXPECT_GT(index, last) << "unknown or out of order";
        last = index;
        // Numbers turn into non-empty text too, so only an empty text or a value without a text
        // form fails.
        EXPECT_FALSE(entry.value.toString().isEmpty());
    }
    // The identifier is kept out of the listed information.
    EXPECT_EQ(findInfo(map, QStringLiteral("deviceId")), nullptr);
    ASSERT_NE(findInfo(map, QStringLiteral("buildLabEx")), nullptr);
    EXPECT_EQ(findInfo(map, QStringLiteral("productName"))->toString(), QSysInfo::prettyProductName());

    // deviceId reads the real machine identifier; the result must equal its digest and never
    // contain it.
    const QString id = info.deviceId();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_FALSE(id.contains(QString::fromLatin1(QSysInfo::machineUniqueId())));
    EXPECT_EQ(id, deviceIdentifier(QSysInfo::machineUniqueId(), QStringLiteral("Quarvello")));
}

TEST(LinuxDeviceInfo, TheBuildLabSpellsTheProcessorTheWindowsWay)
{
    struct Case {
        const char* cpu;
        const char* label;
    };
    // "riscv64" has no Windows spelling and passes unchanged.
    constexpr Case kCases[] = {
        {"x86_64", "linux.amd64"},
        {"arm64", "linux.arm64"},
        {"i386", "linux.x86"},
        {"riscv64", "linux.riscv64"},
    };
    // SCOPED_TRACE names the processor in any failure.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cpu);
        EXPECT_EQ(linuxBuildLabEx(QStringLiteral("linux"), QString::fromLatin1(c.cpu)), QString::fromLatin1(c.label));
    }
}

#endif

TEST(FakeDeviceInfo, ServesItsMaps)
{
    FakeDeviceInfo fake;
    // The fake's maps are public fields, so a test can put the failure map in.
    fake.deviceInfo = failedDeviceInfo();
    EXPECT_EQ(fake.loadDeviceInfo(),
              (InfoMap{{QStringLiteral("Error:"), QStringLiteral("Failed to get platform version.")}}));
    // The four package keys.
    EXPECT_EQ(fake.loadPackageInfo().size(), 4);
    // Built by deviceIdentifier, the fake's identifier has 64 digits.
    EXPECT_EQ(fake.deviceId().size(), 64);
}

}  // namespace
}  // namespace qv
