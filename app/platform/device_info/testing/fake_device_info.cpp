/*
 * Fills the fake with a Windows-like device map and the package map of version 0.1.0, build 1. The
 * identifier goes through deviceIdentifier, so it has the real 64-digit form.
 */
#include "platform/device_info/testing/fake_device_info.h"

namespace qv {

FakeDeviceInfo::FakeDeviceInfo()
    : deviceInfo{
          {QStringLiteral("computerName"), QStringLiteral("TESTPC")},
          {QStringLiteral("numberOfCores"), 8},
          {QStringLiteral("systemMemoryInMegabytes"), 16384},
          {QStringLiteral("userName"), QStringLiteral("ana")},
          {QStringLiteral("buildLabEx"), QStringLiteral("22621.1.amd64fre.ni_release.220506-1250")},
          {QStringLiteral("productName"), QStringLiteral("Windows 10 Pro")},
      },
      packageInfo(packageInfoMap({QStringLiteral("Quarvello"), QStringLiteral("quarvello"), QStringLiteral("0.1.0"),
                                  QStringLiteral("1")})),
      id(deviceIdentifier("fake-machine-id", QStringLiteral("Quarvello")))
{
}

}  // namespace qv
