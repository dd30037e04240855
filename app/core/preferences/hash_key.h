// The keys of the "hashtable" box: each has a value type and a default, and is stored in the box
// under its name alone ("prefsLang"); its text form is "HashKey." and the name.
#pragma once

#include <QJsonValue>
#include <QString>

#include <array>

namespace qv {

enum class HashKey {
    cronDefNum,
    cronExeNum,
    cronExeSucc,
    prefsLang,
    prefsFont,
    prefsNightLight,
    prefsUsageMode,
    prefsProxyOn,
    prefsEmailNotif,
    evcId,
    evcEmail,
    evcExpired,
    logExpHttpCron,
    prefsPlugins,
    prefsPattern,
    prefsExcludes,
    prefsMirrorTo,
    prefsArchiveTo,
    prefsMirrorRelPath,
    prefsArchiveRelPath,
    perfsMirrorSrcTail,
    perfsArchiveSrcTail,
};

enum class HashValueType { integer, text, boolean };

// Every key, in declaration order.
extern const std::array<HashKey, 22> kAllHashKeys;

// The name the value is stored under ("prefsLang").
QString hashKeyName(HashKey key);
// "HashKey.prefsLang".
QString toString(HashKey key);
HashValueType hashValueType(HashKey key);
// The value read when the box holds nothing under the key.
QJsonValue hashKeyDefault(HashKey key);

}  // namespace qv
