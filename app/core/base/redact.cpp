#include "core/base/redact.h"

#include <QRegularExpression>

namespace qv {

QString redactSecrets(const QString& text)
{
    // A key whose name holds one of the words, then a separator, then the value up to a delimiter.
    static const QRegularExpression keyed(
        QStringLiteral(
            R"re(((?:[A-Za-z_]*(?:token|password|passwd|pwd|secret|authorization|credential)[A-Za-z_]*)"?\s*[:=]\s*"?)(?:[Bb]earer\s+)?[^",;}\]\s)]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral(R"re(\b[Bb]earer\s+[^",;}\]\s)]+)re"));
    // user:password@ in an address (a proxy's credentials).
    static const QRegularExpression userInfo(QStringLiteral(R"re((://[^/@\s:]*):[^/@\s]*@)re"));
    QString out = text;
    out.replace(keyed, QStringLiteral("\\1*****"));
    out.replace(bearer, QStringLiteral("Bearer *****"));
    out.replace(userInfo, QStringLiteral("\\1:*****@"));
    return out;
}

}  // namespace qv
