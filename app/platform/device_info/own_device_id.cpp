/*
 * Keeps a random identifier in a file and derives the device identifier from its hexadecimal text.
 * A missing or malformed file is replaced with a new identifier.
 */
#include "platform/device_info/own_device_id.h"

#include "platform/device_info/device_info.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <array>
#include <stdexcept>

namespace qv {

namespace {

constexpr qsizetype kIdBytes = 32;

// The kept identifier, or "" when the file is missing, unreadable or holds something else.
QByteArray readKeptId(const QString& path)
{
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9a-f]{64}$"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Content beyond 66 bytes is not read; anything but exactly 64 lower-case digits after
    // trimming is rejected.
    const QByteArray id = file.read(2 * kIdBytes + 2).trimmed();
    return hexadecimal.match(QString::fromLatin1(id)).hasMatch() ? id : QByteArray();
}

QByteArray newId()
{
    std::array<quint32, kIdBytes / 4> words{};
    // Eight 32-bit words make the 32 bytes, which toHex turns into 64 digits.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), kIdBytes).toHex();
}

}  // namespace

QString ownDeviceId(const QString& directory, const QString& appName)
{
    const QString path = QDir(directory).filePath(QStringLiteral("machine-id"));
    QByteArray id = readKeptId(path);
    if (id.isEmpty()) {
        id = newId();
        QSaveFile file(path);
        // QSaveFile replaces the file only on commit; 65 bytes are expected, the digits and a line
        // break.
        if (!file.open(QIODevice::WriteOnly) || file.write(id + '\n') != id.size() + 1 || !file.commit())
            throw std::runtime_error("cannot keep a device identifier in " + path.toStdString());
    }
    return deviceIdentifier(id, appName);
}

}  // namespace qv
