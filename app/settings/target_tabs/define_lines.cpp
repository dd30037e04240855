#include "settings/target_tabs/define_lines.h"

#include <algorithm>

namespace qv {

QStringList defineLinesOf(const qz::DefineMap& define)
{
    QStringList lines;
    for (const auto& [name, value] : define)
        lines << QString::fromStdString(name) + QStringLiteral(" = ") + QString::fromStdString(value);
    return lines;
}

QString checkDefineLine(const QString& line)
{
    if (line.isEmpty() || !line.contains(QLatin1Char('=')))
        return QStringLiteral("invalid, define variable input name=value");
    return {};
}

qz::DefineMap parseDefineLines(const QStringList& lines)
{
    qz::DefineMap define;
    for (const QString& line : lines) {
        const qsizetype first = line.indexOf(QLatin1Char('='));
        if (first < 0)
            continue;
        const std::string name = line.left(first).trimmed().toStdString();
        // Names hold no "=", values may ("q=a?b=c", base64 "abc=="): the value runs to the line's end.
        const std::string value = line.mid(first + 1).trimmed().toStdString();
        auto entry = std::find_if(define.begin(), define.end(), [&](const auto& pair) { return pair.first == name; });
        if (entry != define.end())
            entry->second = value;
        else
            define.emplace_back(name, value);
    }
    return define;
}

}  // namespace qv
