// The preference keys the application reads and writes, in one place so every reader and writer
// agrees on them.
#pragma once

#include <QString>

namespace qv::prefkeys {

// Boolean: the user agreement was accepted; absent means not accepted.
inline const QString eula = QStringLiteral("eula");
// "lang" or "lang_COUNTRY".
inline const QString localeName = QStringLiteral("localeName");
// "system", "light" or "dark".
inline const QString themeModeName = QStringLiteral("themeModeName");
// JSON object {"fontFamily": text, "fallback": list of texts}.
inline const QString fonts = QStringLiteral("fonts");
// The sign-in token, read and written only through the protecting token reader.
inline const QString authToken = QStringLiteral("authToken");
// Enabled file-action names joined by ",".
inline const QString plugins = QStringLiteral("plugins");
// The downloaded metadata JSON text.
inline const QString matedata = QStringLiteral("matedata");
// Do-not-disturb memos of the notices, as JSON.
inline const QString notif = QStringLiteral("notif");
inline const QString piNotif = QStringLiteral("piNotif");
// JSON object of the proxy settings.
inline const QString proxy = QStringLiteral("proxy");
// JSON object of the HTTP time-outs in seconds: {"stall": 30, "total": 30, "download": 600}.
inline const QString httpTimeouts = QStringLiteral("httpTimeouts");
// The e-mail address used last to sign in.
inline const QString email = QStringLiteral("email");

}  // namespace qv::prefkeys
