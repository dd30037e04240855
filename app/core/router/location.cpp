/*
 * Converts between location text and a path with a map of decoded query values, percent-encoding
 * names and values both ways. parseLocation splits at the first '?' and then at each '&', and
 * buildLocation joins the map back in key order. launchLocation builds the quick-actions location
 * for a launch request.
 */
#include "core/router/location.h"

#include "core/router/route_paths.h"

#include <QUrl>

namespace qv {

namespace {

QString decode(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encode(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

Location parseLocation(const QString& location)
{
    Location result;
    // Only the first '?' splits; any later '?' stays inside the query text.
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    result.path = decode(mark < 0 ? location : location.left(mark));
    if (mark < 0)
        return result;
    // A piece without '=' maps its name to an empty value; a repeated name overwrites the earlier
    // one in the QMap.
    const QStringList pieces = location.mid(mark + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            result.query.insert(decode(piece), QString());
        else
            result.query.insert(decode(piece.left(equals)), decode(piece.mid(equals + 1)));
    }
    return result;
}

QString buildLocation(const QString& path, const QMap<QString, QString>& query)
{
    QStringList pieces;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        pieces.append(encode(it.key()) + QLatin1Char('=') + encode(it.value()));
    // With no parameters the path comes back alone, without a '?'.
    return pieces.isEmpty() ? path : path + QLatin1Char('?') + pieces.join(QLatin1Char('&'));
}

QString launchLocation(const QString& action, const QStringList& sources)
{
    // Either one empty sends the launch to the splash page instead.
    if (action.isEmpty() || sources.isEmpty())
        return routes::kSplash;
    // The sources are joined by line feeds and encoded, so the line feed travels as %0A and
    // parseLocation gives it back.
    return QString(routes::kShortcut) + QStringLiteral("?action=") + encode(action) + QStringLiteral("&&source=") +
           encode(sources.join(QLatin1Char('\n')));
}

}  // namespace qv
