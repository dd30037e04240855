#include "core/prefs/preference_store.h"

#include "core/config/owner_only.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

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
    // The file holds proxy credentials. It is made for its owner before the first text reaches it,
    // and the settings' atomic rewrite keeps the mode of the file it replaces.
    try {
        const QString folder = QFileInfo(m_filePath).absolutePath();
        if (!QFileInfo(folder).isDir())
            makeOwnerOnlyDirectory(folder);
        makeOwnerOnlyFile(m_filePath);
    } catch (const std::exception&) {
        // The folder cannot be made: the write below fails and says so.
    }
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

QString preferenceFilePath(const QString& dataBaseDir)
{
    return QDir(dataBaseDir).filePath(QStringLiteral("preferences.ini"));
}

}  // namespace qv
