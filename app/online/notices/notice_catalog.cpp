/*
 * Picks the server notice for a language from a named list in the stored metadata. pick reads
 * every entry of the list through readEntry, which validates each entry and throws
 * NoticeFormatError at the first malformed one. It keeps the entries marked to send, then matches
 * their locales, first against the full language and then against its part before "_".
 */
#include "online/notices/notice_catalog.h"

#include <QJsonArray>

#include <cmath>
#include <vector>

namespace qv {

namespace {

constexpr double kLargestExactId = 9007199254740992.0;  // 2^53

struct Entry {
    ServerNotice notice;
    bool send = false;
    QStringList locales;
};

// Absent and null members read as empty text; any other non-string value throws.
QString textMember(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw NoticeFormatError(std::string("notice member \"") + name + "\" is not a text");
    return value.toString();
}

Entry readEntry(const QJsonValue& value)
{
    if (!value.isObject())
        throw NoticeFormatError("a notice is not an object");
    const QJsonObject object = value.toObject();
    Entry entry;
    const QJsonValue id = object.value(QStringLiteral("id"));
    if (!id.isUndefined() && !id.isNull()) {
        // The default 0.5 is no whole number, so a non-numeric id also fails the check below; a
        // missing or null id leaves 0.
        const double number = id.toDouble(0.5);
        if (!id.isDouble() || std::trunc(number) != number)
            throw NoticeFormatError("notice member \"id\" is not a whole number");
        // Beyond 2^53 a JSON number no longer names one whole number, and past the range of qint64
        // it has none at all.
        if (std::fabs(number) > kLargestExactId)
            throw NoticeFormatError("notice member \"id\" is out of range");
        entry.notice.id = static_cast<qint64>(number);
    }
    entry.notice.title = textMember(object, "title");
    entry.notice.text = textMember(object, "text");
    // A missing "send" or "locale" throws too, since an undefined value is neither a boolean nor
    // an array.
    const QJsonValue send = object.value(QStringLiteral("send"));
    if (!send.isBool())
        throw NoticeFormatError("notice member \"send\" is not a boolean");
    entry.send = send.toBool();
    const QJsonValue locales = object.value(QStringLiteral("locale"));
    if (!locales.isArray())
        throw NoticeFormatError("notice member \"locale\" is not a list");
    for (const QJsonValue& locale : locales.toArray()) {
        if (!locale.isString())
            throw NoticeFormatError("notice member \"locale\" holds a value that is not a text");
        entry.locales << locale.toString();
    }
    return entry;
}

}  // namespace

ServerNotice NoticeCatalog::pick(const QString& kind) const
{
    const QJsonValue list = map().value(kind);
    if (!list.isArray())
        return {};
    // All entries are validated before any match is tried, so one bad entry throws even when an
    // earlier entry would match.
    std::vector<Entry> sent;
    for (const QJsonValue& value : list.toArray()) {
        Entry entry = readEntry(value);
        if (entry.send)
            sent.push_back(std::move(entry));
    }
    const QString& language = fallback();
    // For "en_US", every entry is tried with "en_US" and then every entry with "en", so an exact
    // match in a later entry beats a prefix match in an earlier one; "zh" has no "_" and is tried
    // twice.
    for (const QString& wanted : {language, language.section(QLatin1Char('_'), 0, 0)}) {
        for (const Entry& entry : sent) {
            if (entry.locales.contains(wanted))
                return entry.notice;
        }
    }
    return {};
}

}  // namespace qv
