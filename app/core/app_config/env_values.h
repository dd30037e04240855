// The values of the packaged ".env" file: lines of a key, "=" and a value. Blank lines and lines
// starting with "#" are skipped; keys and values are trimmed; a later line replaces an earlier one.
#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <stdexcept>

namespace qv {

class EnvValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EnvValues {
public:
    EnvValues() = default;
    static EnvValues parse(const QString& text);

    std::optional<QString> value(const QString& key) const;
    // False when missing; "true"/"1" and "false"/"0" in any case; anything else throws
    // EnvValueError "Could not parse as a bool".
    bool readBool(const QString& key) const;
    // 0 when missing; a value that is not a whole number throws EnvValueError "Could not parse as
    // an int".
    int readInt(const QString& key) const;

private:
    QHash<QString, QString> m_values;
};

// The resource the application ships its ".env" file as.
inline const QString kEnvAssetPath = QStringLiteral(":/.env");

// The values of the file at `path` (the packaged one by default); a missing file reads as empty.
EnvValues loadEnvAsset(const QString& path = kEnvAssetPath);

}  // namespace qv
