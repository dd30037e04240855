// The key-value preference store: texts and booleans under string keys, kept in an INI file at an
// explicit path. Reads come from the in-memory copy, which a write updates at once; every write is
// flushed to the file before it answers. The file and a folder made for it are for the user only.
#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace qv {

class PreferenceStore {
public:
    // Opens (or prepares to create) the INI file at `filePath`.
    explicit PreferenceStore(const QString& filePath);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const QString& filePath() const { return m_filePath; }

    bool contains(const QString& key) const;
    // The text under `key`, or none when nothing is stored there.
    std::optional<QString> readText(const QString& key) const;
    // The boolean under `key`; none when nothing is stored or the text is not "true" or "false".
    std::optional<bool> readBool(const QString& key) const;

    // Each answers true when the change reached the file.
    bool writeText(const QString& key, const QString& value);
    bool writeBool(const QString& key, bool value);
    bool remove(const QString& key);

private:
    bool flush();

    QString m_filePath;
    QSettings m_settings;
};

// The preference file inside the application's data directory.
QString preferenceFilePath(const QString& dataBaseDir);

}  // namespace qv
