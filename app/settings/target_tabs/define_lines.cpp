/*
 * Turns a DefineMap into "name = value" lines and back again. parseDefineLines first matches each
 * line against the entries of `shown`, so a line left untouched restores its exact name and value.
 * Other lines are split at the first "=" and trimmed. Duplicate names collapse into one entry.
 */
#include "settings/target_tabs/define_lines.h"

#include <algorithm>
#include <tuple>

namespace qv {

namespace {

QString defineLineOf(const std::string& name, const std::string& value)
{
    // Nothing is escaped or trimmed here. A value of " x" yields "a =  x", which parsing alone
    // would trim to "x", hence the lookup in `shown`.
    return QString::fromStdString(name) + QStringLiteral(" = ") + QString::fromStdString(value);
}

}  // namespace

QStringList defineLinesOf(const qz::DefineMap& define)
{
    QStringList lines;
    for (const auto& [name, value] : define)
        lines << defineLineOf(name, value);
    return lines;
}

QString checkDefineLine(const QString& line)
{
    // "=b" and "  =b" are refused because the name is blank. "a=" passes with an empty value.
    const qsizetype first = line.indexOf(QLatin1Char('='));
    if (first < 0 || line.left(first).trimmed().isEmpty())
        return QStringLiteral("invalid, define variable input name=value");
    return {};
}

qz::DefineMap parseDefineLines(const QStringList& lines, const qz::DefineMap& shown)
{
    qz::DefineMap define;
    for (const QString& line : lines) {
        std::string name;
        std::string value;
        // This is a linear search per line, so the cost grows with lines times entries of `shown`.
        const auto entry = std::find_if(shown.begin(), shown.end(), [&](const auto& pair) {
            return defineLineOf(pair.first, pair.second) == line;
        });
        if (entry != shown.end()) {
            std::tie(name, value) = *entry;
        } else {
            const qsizetype first = line.indexOf(QLatin1Char('='));
            if (first < 0)
                continue;
            name = line.left(first).trimmed().toStdString();
            // Names hold no "=", values may ("q=a?b=c", base64 "abc=="): the value runs to the line's end.
            value = line.mid(first + 1).trimmed().toStdString();
        }
        if (name.empty())
            continue;
        // This is a linear lookup by name, so a repeated name overwrites the value in its first
        // slot instead of adding a second entry.
        auto known = std::find_if(define.begin(), define.end(), [&](const auto& pair) { return pair.first == name; });
        if (known != define.end())
            known->second = value;
        else
            define.emplace_back(name, value);
    }
    return define;
}

}  // namespace qv
