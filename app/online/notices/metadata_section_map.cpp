#include "online/notices/metadata_section_map.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <nlohmann/json.hpp>

namespace qv {

namespace {

QJsonValue toQt(const nlohmann::ordered_json& value)
{
    // A one-element array carries any value through Qt's document parser.
    const nlohmann::ordered_json wrapped = nlohmann::ordered_json::array({value});
    return QJsonDocument::fromJson(QByteArray::fromStdString(wrapped.dump())).array().at(0);
}

}  // namespace

QString MetadataSectionMap::takeSection(const QString& name)
{
    if (m_taken)
        return m_sectionText;
    m_taken = true;
    // The map of the base has decoded the text already; an object without the member, or with a
    // member that is no object, has no section.
    if (!map().value(name).isObject())
        return {};
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(source()->toStdString(), nullptr, false);
    const auto member = document.find(name.toStdString());
    if (member == document.end() || !member->is_object())
        return {};
    JsonMembers members;
    for (const auto& [key, value] : member->items())
        members.append({QString::fromStdString(key), toQt(value)});
    m_section = std::move(members);
    m_sectionText = QString::fromStdString(member->dump());
    return m_sectionText;
}

}  // namespace qv
