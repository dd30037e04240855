// Where the command-line tool is downloaded from: release files of the maker's web root, named by
// the running system and the architecture.
#pragma once

#include <QString>

namespace qv {

// "https://<web host>/<path>" when the path's first segment is one of the server's folders ("app",
// "release", ...); any other path unchanged.
QString cliToolDownloadUri(const QString& path);

// The name of the system this build runs on: "windows", "macos" or "linux".
QString runningOsName();

// "release/qz-latest-<os>-<arch>".
QString cliToolReleasePath(const QString& os, const QString& arch);

// The name the tool is stored under in the bin directory: "qz.exe" on Windows, "qz" elsewhere.
QString cliToolFileName();

}  // namespace qv
