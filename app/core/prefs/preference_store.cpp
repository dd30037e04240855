#include "core/prefs/preference_store.h"

#include <QDir>

namespace qv {

PreferenceStore::PreferenceStore(const QString& filePath)
    : m_filePath(filePath), m_settings(filePath, QSettings::IniFormat)
{
}

bool PreferenceStore::contains(const QString& key) const
{
    return m_settings.contains(key);
}

std::optional<QString> PreferenceStore::readText(const QString& key) const
{
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    // An INI line edited by hand as a, b reads back as a list; take it as the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

std::optional<bool> PreferenceStore::readBool(const QString& key) const
{
    const std::optional<QString> text = readText(key);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

bool PreferenceStore::writeText(const QString& key, const QString& value)
{
    m_settings.setValue(key, value);
    return flush();
}

bool PreferenceStore::writeBool(const QString& key, bool value)
{
    m_settings.setValue(key, value);
    return flush();
}

bool PreferenceStore::remove(const QString& key)
{
    m_settings.remove(key);
    return flush();
}

bool PreferenceStore::flush()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

QString preferenceFilePath(const QString& dataBaseDir)
{
    return QDir(dataBaseDir).filePath(QStringLiteral("preferences.ini"));
}

}  // namespace qv
