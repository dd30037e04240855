/*
 * Maps each document to a path template under the web root, picks the document language and builds
 * the document's address. serverDocumentUri fills in the language first. It then either puts the
 * path under the web root or passes it as the file query value of the service's text-file
 * endpoint.
 */
#include "online/documents/document_address.h"

#include "online/endpoints/api_descriptor.h"
#include "online/endpoints/fill_template.h"
#include "online/endpoints/server_endpoint.h"

namespace qv {

QString linkFilePath(LinkFile file)
{
    switch (file) {
    case LinkFile::qvoAppMateData:
        return QStringLiteral("app/quarvello/matedata.json");
    case LinkFile::qvoAppFontFamily:
        return QStringLiteral("app/quarvello/fontfamily.json");
    case LinkFile::qvoAppDownloadui:
        return QStringLiteral("app/quarvello/download_{{lang}}.html");
    case LinkFile::qvoAppPermission:
        return QStringLiteral("app/quarvello/app_permission_{{lang}}.md");
    case LinkFile::qvoPrivacyPolicy:
        return QStringLiteral("app/quarvello/privacy_policy_{{lang}}.md");
    case LinkFile::qvoUserAgreement:
        return QStringLiteral("app/quarvello/user_agreement_{{lang}}.md");
    case LinkFile::qvoDocIndex:
        return QStringLiteral("qvodoc/{{lang}}/index.html");
    case LinkFile::qvoDocConfig:
        return QStringLiteral("qvodoc/{{lang}}/config");
    case LinkFile::qvoDocAccount:
        return QStringLiteral("qvodoc/{{lang}}/account");
    case LinkFile::qvoDocRegister:
        return QStringLiteral("qvodoc/{{lang}}/register");
    case LinkFile::qvoDocPlugin:
        return QStringLiteral("qvodoc/{{lang}}/plugin");
    case LinkFile::qvoDocCrontab:
        return QStringLiteral("qvodoc/{{lang}}/crontab");
    case LinkFile::qvoDocSuites:
        return QStringLiteral("qvodoc/{{lang}}/suites");
    }
    // Reached only for a value outside the listed cases, and gives an empty path.
    return {};
}

QString documentLanguage(const QString& lang)
{
    // Exact comparison: "zh" stays, while "de", "n,z" and "" all become "en".
    return lang == QLatin1String("zh") ? lang : QStringLiteral("en");
}

QUrl serverDocumentUri(LinkFile file, bool direct, const QString& lang)
{
    // The language is replaced as plain text before anything else, so it is never percent-encoded;
    // with no values, fillTemplate leaves any other placeholder as it is.
    const QString path = linkFilePath(file).replace(QStringLiteral("{{lang}}"), documentLanguage(lang));
    if (direct)
        return buildServerUri(webRootEndpoint(), fillTemplate(path, {}));
    // The whole path, slashes included, becomes a percent-encoded query value, e.g.
    // file=app%2F...%2Fuser_agreement_zh.md.
    return buildServerUri(serviceEndpoint(), textFileApi().path, TextPairs{{QStringLiteral("file"), path}});
}

}  // namespace qv
