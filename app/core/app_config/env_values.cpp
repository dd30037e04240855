/*
 * Parses the .env text once into a hash that value, readBool and readInt read from; a missing or
 * unreadable file gives an empty set whose reads return none, false and 0.
 */
#include "core/app_config/env_values.h"

#include <QFile>
#include <QStringList>

namespace qv {

EnvValues EnvValues::parse(const QString& text)
{
    EnvValues values;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first "=" splits key from value, so "a=b=c" gives key "a" and value "b=c"; a line
        // without "=" or with nothing before it, such as "=x", is skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        values.m_values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

std::optional<QString> EnvValues::value(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

bool EnvValues::readBool(const QString& key) const
{
    const std::optional<QString> text = value(key);
    if (!text)
        return false;
    const QString lower = text->toLower();
    if (lower == QLatin1String("true") || lower == QLatin1String("1"))
        return true;
    if (lower == QLatin1String("false") || lower == QLatin1String("0"))
        return false;
    throw EnvValueError("Could not parse as a bool");
}

int EnvValues::readInt(const QString& key) const
{
    const std::optional<QString> text = value(key);
    if (!text)
        return 0;
    bool ok = false;
    // A key that is present with an empty value fails toInt and so throws, unlike a missing key,
    // which reads as 0.
    const int number = text->toInt(&ok);
    if (!ok)
        throw EnvValueError("Could not parse as an int");
    return number;
}

EnvValues loadEnvAsset(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return EnvValues::parse(QString::fromUtf8(file.readAll()));
}

}  // namespace qv
