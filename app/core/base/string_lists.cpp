#include "core/base/string_lists.h"

#include "engine/results/text_form.h"

namespace qv {

std::vector<std::string> toStdStrings(const QStringList& texts)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        out.push_back(text.toStdString());
    return out;
}

QStringList toQStrings(const std::vector<std::string>& texts)
{
    QStringList out;
    for (const std::string& text : texts)
        out << QString::fromStdString(text);
    return out;
}

QString listText(const QStringList& items)
{
    return QString::fromStdString(qz::listText(toStdStrings(items)));
}

QString mapText(std::span<const std::pair<QString, QString>> pairs)
{
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(pairs.size());
    for (const auto& [key, value] : pairs)
        texts.emplace_back(key.toStdString(), value.toStdString());
    return QString::fromStdString(qz::mapText(texts));
}

}  // namespace qv
