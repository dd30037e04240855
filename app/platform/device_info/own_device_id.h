// The device identifier of a machine whose own identifier cannot be read: derived the same way from
// a random identifier of ours, made once and kept in the application's data directory, so that it
// stays the same from one start to the next.
#pragma once

#include <QString>

namespace qv {

// The identifier kept in "<directory>/machine-id" (32 random bytes in hexadecimal), made when the
// file is missing or does not hold one. Returns deviceIdentifier of it and `appName`; throws
// std::runtime_error when a new one cannot be kept.
QString ownDeviceId(const QString& directory, const QString& appName);

}  // namespace qv
