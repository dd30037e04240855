#include "core/preferences/preference_store.h"

#include "core/boxes/damaged_box_file.h"
#include "core/app_config/owner_only.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace qv {

namespace {

// The text a stored value reads as.
std::optional<QString> textOf(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    // An INI line edited by hand as a, b reads back as a list; take it as the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

}  // namespace

PreferenceStore::PreferenceStore(const QString& filePath)
    : m_filePath(filePath), m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    if (m_settings->status() == QSettings::FormatError)
        replaceDamagedFile();
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::replaceDamagedFile()
{
    QList<std::pair<QString, QVariant>> readable;
    for (const QString& key : m_settings->allKeys())
        readable.append({key, m_settings->value(key)});
    try {
        m_keptDamaged = keepDamagedFile(m_filePath);
    } catch (const std::exception& error) {
        m_damageProblem = QString::fromUtf8(error.what());
        return;
    }
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    for (const auto& [key, value] : readable)
        m_settings->setValue(key, value);
    if (!flush({}, {}))
        m_damageProblem = QStringLiteral("Cannot write a new ") + m_filePath;
}

bool PreferenceStore::contains(const QString& key) const
{
    return m_settings->contains(key);
}

std::optional<QString> PreferenceStore::readText(const QString& key) const
{
    return textOf(m_settings->value(key));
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
    m_settings->setValue(key, value);
    return flush(key, value);
}

bool PreferenceStore::writeBool(const QString& key, bool value)
{
    m_settings->setValue(key, value);
    return flush(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool PreferenceStore::remove(const QString& key)
{
    m_settings->remove(key);
    return flush(key, std::nullopt);
}

bool PreferenceStore::flush(const QString& key, const std::optional<QString>& expected)
{
    if (!m_damageProblem.isEmpty())
        return false;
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
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return true;
    // The settings keep the first failure they met: whether this change reached the file, the
    // file itself says.
    if (key.isEmpty())
        return false;
    const QSettings file(m_filePath, QSettings::IniFormat);
    return file.status() == QSettings::NoError && textOf(file.value(key)) == expected;
}

QString preferenceFilePath(const QString& dataBaseDir)
{
    return QDir(dataBaseDir).filePath(QStringLiteral("preferences.ini"));
}

}  // namespace qv
