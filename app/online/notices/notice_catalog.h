// The server notices of the stored metadata and the one that applies to a language: the first
// notice to send whose locales hold the language, or else its part before "_".
#pragma once

#include "core/preferences/json_pref_item.h"
#include "online/notices/metadata_text.h"

#include <stdexcept>

namespace qv {

struct ServerNotice {
    qint64 id = 0;  // 0 when there is none
    QString text;   // markdown
    QString title;
    bool operator==(const ServerNotice&) const = default;
};

// A notice list whose entries do not have the expected form.
class NoticeFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NoticeCatalog final : public JsonPrefItem {
public:
    // `metadata` is the stored metadata text; `language` the language to match ("zh", "en_US").
    NoticeCatalog(std::optional<QString> metadata, QString language, const DebugLog& log = {})
        : JsonPrefItem(trimmedMetadata(std::move(metadata)), std::move(language), log)
    {
    }

    // The notice of the list `kind` ("notif") for the language; (0, "", "") when none applies or
    // there is no such list. Throws NoticeFormatError when an entry is not an object, lacks a
    // boolean "send" or a "locale" list of texts, or has an "id" that is not a whole number or a
    // "title" or "text" that is not a text.
    ServerNotice pick(const QString& kind) const;
};

}  // namespace qv
