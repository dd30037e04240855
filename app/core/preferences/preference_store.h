// The key-value preference store: texts and booleans under string keys, kept in an INI file at an
// explicit path. Reads come from the in-memory copy, which a write updates at once; every write is
// flushed to the file before it answers. The file and a folder made for it are for the user only.
// A file that does not read as INI is kept aside under a name of its own
// ("preferences.ini.damaged-<local time>") and replaced by one that holds what could be read of it.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

class PreferenceStore {
public:
    // Opens (or prepares to create) the INI file at `filePath`, keeping a damaged one aside.
    explicit PreferenceStore(const QString& filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const QString& filePath() const { return m_filePath; }
    // Where the damaged file found at opening was kept; empty when there was none.
    const QString& keptDamagedFile() const { return m_keptDamaged; }
    // Why the damaged file could not be kept aside or replaced; empty when it was (or was not
    // damaged). The store then works in memory and its writes answer false.
    const QString& damageProblem() const { return m_damageProblem; }

    bool contains(const QString& key) const;
    // The text under `key`, or none when nothing is stored there.
    std::optional<QString> readText(const QString& key) const;
    // The boolean under `key`; none when nothing is stored or the text is not "true" or "false".
    std::optional<bool> readBool(const QString& key) const;

    // Each answers whether the change reached the file: true when the file holds it, false when
    // it does not (an earlier failure of the file does not make a later good write answer false).
    bool writeText(const QString& key, const QString& value);
    bool writeBool(const QString& key, bool value);
    bool remove(const QString& key);

private:
    // Whether the file holds `expected` under `key` (none: no value) after the change was flushed.
    bool flush(const QString& key, const std::optional<QString>& expected);
    void replaceDamagedFile();

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
    QString m_keptDamaged;
    QString m_damageProblem;
};

// The preference file inside the application's data directory.
QString preferenceFilePath(const QString& dataBaseDir);

}  // namespace qv
