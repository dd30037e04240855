/*
 * Writes the system information as indented JSON by hand, so members keep the order the info maps
 * give them rather than the sorted key order of a QJsonObject. jsonText picks a form by the
 * value's type and recurses through listText and the map branch. Each nested value is written at
 * depth + 1, and its lines are indented by memberText or listText. objectText and listText close
 * the bracket at the caller's depth. Keys and scalar texts pass through quoted, which borrows Qt's
 * escaping.
 */
#include "settings/setting_pages/system_info_json.h"

#include "core/app_config/app_config.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace qv {

namespace {

QString indent(int depth)
{
    // One blank per level: depth 3 gives three spaces.
    return QString(depth, QLatin1Char(' '));
}

QString quoted(const QString& text)
{
    // Qt's writer escapes a text exactly as JSON asks; it is cut out of a one-item array.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The compact array text is the string wrapped in [ and ], so dropping its first and last
    // character leaves the quoted, escaped string. For the text a"b the array is ["a\"b"] and the
    // slice is "a\"b".
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// An object over lines of "<key>: <value>" already written at depth + 1.
QString objectText(const QStringList& members, int depth)
{
    // An empty map writes "{}" on one line instead of a bracket pair around a blank line.
    if (members.isEmpty())
        return QStringLiteral("{}");
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QLatin1Char('\n') + indent(depth) +
           QLatin1Char('}');
}

QString memberText(const QString& key, const QString& valueText, int depth)
{
    return indent(depth + 1) + quoted(key) + QStringLiteral(": ") + valueText;
}

QString mapText(const InfoMap& map, int depth)
{
    QStringList members;
    for (const InfoEntry& entry : map)
        members << memberText(entry.key, jsonText(entry.value, depth + 1), depth);
    return objectText(members, depth);
}

QString listText(const QVariantList& items, int depth)
{
    if (items.isEmpty())
        return QStringLiteral("[]");
    QStringList lines;
    // Each item starts its own line at depth + 1 and, being written at that depth, nests its own
    // children one level further.
    for (const QVariant& item : items)
        lines << indent(depth + 1) + jsonText(item, depth + 1);
    return QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QLatin1Char('\n') + indent(depth) +
           QLatin1Char(']');
}

QString localIsoText(const QDateTime& time)
{
    // Converted to local time first. The T is not a format letter, so it appears literally between
    // the date and the time.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace

QString jsonText(const QVariant& value, int depth)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integer types print as plain digits through QVariant's text conversion.
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits let a double be read back exactly; 0.1 prints as
        // 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return quoted(localIsoText(value.toDateTime()));
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return listText(value.toList(), depth);
    case QMetaType::QByteArray: {
        // Raw bytes go out as the list of their values.
        QVariantList bytes;
        for (char byte : value.toByteArray())
            bytes << int(static_cast<unsigned char>(byte));
        return listText(bytes, depth);
    }
    default:
        break;
    }
    // QVariantMap iterates in key order, so unlike an InfoMap these members come out sorted by
    // key.
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        QStringList members;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members << memberText(it.key(), jsonText(it.value(), depth + 1), depth);
        return objectText(members, depth);
    }
    // Anything else, texts included, goes out as its string form in quotes.
    return quoted(value.toString());
}

QString infoValueText(const QVariant& value)
{
    // The page's date form differs from jsonText's only by a space in place of the T.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Lists and bytes are shown as the multi-line JSON that jsonText writes at depth 0.
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList ||
        value.typeId() == QMetaType::QByteArray)
        return jsonText(value);
    return value.toString();
}

QString systemInfoJson(const AppConfig& config)
{
    // The top object is at depth 0, so its member lines sit one blank in. The two maps are written
    // at depth 1, which puts their own members two blanks in and their closing braces one blank
    // in.
    return objectText({memberText(QStringLiteral("os"), quoted(config.os()), 0),
                       memberText(QStringLiteral("udid"), quoted(config.deviceId()), 0),
                       memberText(QStringLiteral("pkginfo"), mapText(config.packageInfo(), 1), 0),
                       memberText(QStringLiteral("devinfo"), mapText(config.deviceInfo(), 1), 0)},
                      0);
}

}  // namespace qv
