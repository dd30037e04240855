/*
 * Gives each HashKey its stored name, text form, value type and default from one table, kInfo,
 * indexed by the key's enum value. kAllHashKeys is read from the same table. hashKeyDefault first
 * handles the keys with a default of their own, then falls back to one default per value type.
 */
#include "core/preferences/hash_key.h"

namespace qv {

namespace {

// The integer defaults: one shared by the counters and the verification number, one for the log
// expiry and one shared by the two source tails. Nothing reads them before writing.
constexpr qint64 kCountDefault = 0;
constexpr qint64 kLogExpiryDefault = 0;
constexpr qint64 kSrcTailDefault = 0;

struct HashKeyInfo {
    HashKey key;
    const char* name;
    HashValueType type;
};

// Rows must follow the declaration order of HashKey exactly: info indexes by the enum's integer
// value, so a row out of place would give a key another key's name and type.
constexpr HashKeyInfo kInfo[] = {
    {HashKey::cronDefNum, "cronDefNum", HashValueType::integer},
    {HashKey::cronExeNum, "cronExeNum", HashValueType::integer},
    {HashKey::cronExeSucc, "cronExeSucc", HashValueType::integer},
    {HashKey::prefsLang, "prefsLang", HashValueType::text},
    {HashKey::prefsFont, "prefsFont", HashValueType::text},
    {HashKey::prefsNightLight, "prefsNightLight", HashValueType::text},
    {HashKey::prefsUsageMode, "prefsUsageMode", HashValueType::text},
    {HashKey::prefsProxyOn, "prefsProxyOn", HashValueType::boolean},
    {HashKey::prefsEmailNotif, "prefsEmailNotif", HashValueType::boolean},
    {HashKey::evcId, "evcId", HashValueType::integer},
    {HashKey::evcEmail, "evcEmail", HashValueType::text},
    {HashKey::evcExpired, "evcExpired", HashValueType::text},
    {HashKey::logExpHttpCron, "logExpHttpCron", HashValueType::integer},
    {HashKey::prefsPlugins, "prefsPlugins", HashValueType::text},
    {HashKey::prefsPattern, "prefsPattern", HashValueType::text},
    {HashKey::prefsExcludes, "prefsExcludes", HashValueType::text},
    {HashKey::prefsMirrorTo, "prefsMirrorTo", HashValueType::text},
    {HashKey::prefsArchiveTo, "prefsArchiveTo", HashValueType::text},
    {HashKey::prefsMirrorRelPath, "prefsMirrorRelPath", HashValueType::boolean},
    {HashKey::prefsArchiveRelPath, "prefsArchiveRelPath", HashValueType::boolean},
    {HashKey::perfsMirrorSrcTail, "perfsMirrorSrcTail", HashValueType::integer},
    {HashKey::perfsArchiveSrcTail, "perfsArchiveSrcTail", HashValueType::integer},
};

const HashKeyInfo& info(HashKey key)
{
    return kInfo[static_cast<std::size_t>(key)];
}

}  // namespace

// The keys are read back from the table, not counted from the enum, so the size 22 must match both
// the table and the enum.
const std::array<HashKey, 22> kAllHashKeys = [] {
    std::array<HashKey, 22> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = kInfo[i].key;
    return keys;
}();

QString hashKeyName(HashKey key)
{
    return QString::fromLatin1(info(key).name);
}

QString toString(HashKey key)
{
    return QStringLiteral("HashKey.") + hashKeyName(key);
}

HashValueType hashValueType(HashKey key)
{
    return info(key).type;
}

QJsonValue hashKeyDefault(HashKey key)
{
    // Keys with their own default come first: prefsPattern reads "**", prefsPlugins "list,search",
    // and prefsExcludes the JSON array text holding ".**".
    switch (key) {
    case HashKey::logExpHttpCron:
        return kLogExpiryDefault;
    case HashKey::perfsMirrorSrcTail:
    case HashKey::perfsArchiveSrcTail:
        return kSrcTailDefault;
    case HashKey::prefsPlugins:
        return QStringLiteral("list,search");
    case HashKey::prefsPattern:
        return QStringLiteral("**");
    case HashKey::prefsExcludes:
        return QStringLiteral("[\".**\"]");
    default:
        break;
    }
    // Every other key falls back by its type: integer keys such as cronExeNum read 0, boolean keys
    // such as prefsProxyOn read false, and text keys such as prefsLang an empty QString.
    switch (info(key).type) {
    case HashValueType::integer:
        return kCountDefault;
    case HashValueType::boolean:
        return false;
    case HashValueType::text:
        break;
    }
    return QString();
}

}  // namespace qv
