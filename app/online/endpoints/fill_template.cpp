/*
 * Fills {{name}} placeholders in one pass over the matches of a regular expression. fillTemplate
 * inserts each value as it is, while fillPathTemplate percent-encodes it first.
 */
#include "online/endpoints/fill_template.h"

#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace qv {
namespace {

QString fill(const QString& templ, const TextPairs& values, const std::function<QString(const QString&)>& encode)
{
    // The pattern is static, so it is compiled once; a name must start with a letter or an
    // underscore.
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{([a-zA-Z_]\w*)}})"));
    QString out;
    qsizetype last = 0;
    for (auto it = placeholder.globalMatch(templ); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const std::optional<QString> value = valueOf(values, match.captured(1));
        // last is not moved for an unknown name, so its placeholder is copied with the next chunk:
        // "/a/{{x}}/{{id}}" with only id set gives "/a/{{x}}/" followed by the id.
        if (!value)
            continue;
        out += QStringView(templ).mid(last, match.capturedStart() - last);
        out += encode(*value);
        last = match.capturedEnd();
    }
    // Copies the tail after the last filled placeholder, or the whole template when none was
    // filled.
    out += QStringView(templ).mid(last);
    return out;
}

}  // namespace

QString fillTemplate(const QString& templ, const TextPairs& values)
{
    return fill(templ, values, [](const QString& value) { return value; });
}

QString fillPathTemplate(const QString& templ, const TextPairs& values)
{
    // toPercentEncoding escapes "/" as well, so "a/b" becomes "a%2Fb".
    return fill(templ, values,
                [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); });
}

}  // namespace qv
