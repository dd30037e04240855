// One object member of the stored metadata ("version", "maildomain") as a section map, its members
// in the order the server wrote them.
#pragma once

#include "core/preferences/json_pref_item.h"
#include "online/notices/metadata_text.h"

#include <QJsonValue>
#include <QList>
#include <QPair>

namespace qv {

// The members of a JSON object in their written order.
using JsonMembers = QList<QPair<QString, QJsonValue>>;

class MetadataSectionMap final : public JsonPrefItem {
public:
    explicit MetadataSectionMap(std::optional<QString> metadata, const DebugLog& log = {})
        : JsonPrefItem(trimmedMetadata(std::move(metadata)), QString(), log)
    {
    }

    // Takes the member `name` as the section map and returns it written back as JSON text; "" when
    // it is absent or not an object (the section map stays unset). Only the first call takes a
    // section: later calls return what it returned.
    QString takeSection(const QString& name);

    // The section's members; none until a section was taken.
    const std::optional<JsonMembers>& sectionMap() const { return m_section; }

private:
    bool m_taken = false;
    QString m_sectionText;
    std::optional<JsonMembers> m_section;
};

}  // namespace qv
