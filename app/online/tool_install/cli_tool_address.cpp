/*
 * Turns a server-relative path into a full web-root URL, and names the tool's release path and its
 * installed file for this platform.
 */
#include "online/tool_install/cli_tool_address.h"

#include "online/endpoints/fill_template.h"
#include "online/endpoints/server_endpoint.h"

#include <QStringList>

namespace qv {

QString cliToolDownloadUri(const QString& path)
{
    // Only the text before the first "/" is checked. "release/qz-latest-linux-x64" becomes a full
    // URL, while "other/x" or a path without a slash comes back unchanged.
    static const QStringList kServerFolders{
        QStringLiteral("app"),     QStringLiteral("css"),     QStringLiteral("js"),
        QStringLiteral("imgs"),    QStringLiteral("docs"),    QStringLiteral("geminiuploads"),
        QStringLiteral("inpfile"), QStringLiteral("genfile"), QStringLiteral("genimgs"),
        QStringLiteral("release"), QStringLiteral("qvodoc")};
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0 || !kServerFolders.contains(path.left(slash)))
        return path;
    return buildServerUri(webRootEndpoint(), fillTemplate(path, {})).toString();
}

// Chosen at compile time: every build that is neither Windows nor Apple reports "linux".
QString runningOsName()
{
#if defined(_WIN32)
    return QStringLiteral("windows");
#elif defined(__APPLE__)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

QString cliToolReleasePath(const QString& os, const QString& arch)
{
    // For example, ("windows", "x64") gives "release/qz-latest-windows-x64".
    return QStringLiteral("release/qz-latest-%1-%2").arg(os, arch);
}

QString cliToolFileName()
{
#ifdef _WIN32
    return QStringLiteral("qz.exe");
#else
    return QStringLiteral("qz");
#endif
}

}  // namespace qv
