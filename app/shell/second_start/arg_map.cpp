/*
 * Stores keys and values as a vector of pairs, so keys stay in first-seen order, and finds a key
 * by linear search. argsToMap fills a map from a raw argument list.
 */
#include "shell/second_start/arg_map.h"

#include "core/base/string_lists.h"

#include <algorithm>

namespace qv {

std::optional<QString> ArgMap::value(const QString& key) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

void ArgMap::set(const QString& key, const QString& value)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
    if (found == m_entries.end())
        m_entries.emplace_back(key, value);
    else
        found->second = value;
}

QString ArgMap::text() const
{
    return mapText(m_entries);
}

ArgMap argsToMap(const QStringList& args)
{
    ArgMap map;
    // For example, {"--a", "1", "--b=2"} sets a to "1", skips the "1", then splits "--b=2" into b
    // and 2.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args[i].startsWith(QStringLiteral("--")))
            continue;
        const QString name = args[i].mid(2);
        if (!name.contains(QLatin1Char('='))) {
            // The next item is taken even if it starts with "--": {"--action", "--source", "x"}
            // sets action to "--source". "x" is then skipped for lacking "--".
            const bool hasNext = i + 1 < args.size();
            map.set(name, hasNext ? args[i + 1] : QString());
            if (hasNext)
                ++i;
            continue;
        }
        // "--a=b=c" gives three parts and is dropped; "--a=" gives "a" and "", setting a to an
        // empty value.
        const QStringList parts = name.split(QLatin1Char('='));
        if (parts.size() == 2)
            map.set(parts[0], parts[1]);
    }
    return map;
}

}  // namespace qv
