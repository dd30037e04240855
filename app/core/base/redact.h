// Masks secrets in a text meant for a log: the value after a key named like a token, password,
// secret or authorization (key=value, key: value, "key":"value"), and bearer credentials.
#pragma once

#include <QString>

namespace qv {

QString redactSecrets(const QString& text);

}  // namespace qv
