/*
 * Checks ownDeviceId on temporary directories. The first call writes a 64-character identifier to
 * machine-id there and returns deviceIdentifier of it. Later calls return the same value, and
 * another directory gets another one. A file whose contents are not accepted is rewritten, and a
 * directory whose parent does not exist makes the call throw.
 */
#include "platform/device_info/own_device_id.h"

#include "platform/device_info/device_info.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kApp = QStringLiteral("Quarvello");

// Reads the kept identifier back without surrounding whitespace; an unreadable or absent file
// gives an empty array.
QByteArray keptId(const QString& directory)
{
    QFile file(QDir(directory).filePath(QStringLiteral("machine-id")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

TEST(OwnDeviceId, IsMadeOnceAndStaysTheSame)
{
    QTemporaryDir dir;
    const QString first = ownDeviceId(dir.path(), kApp);
    const QByteArray kept = keptId(dir.path());
    ASSERT_EQ(kept.size(), 64);
    EXPECT_EQ(first, deviceIdentifier(kept, kApp));
    EXPECT_EQ(ownDeviceId(dir.path(), kApp), first);

    QTemporaryDir other;
    EXPECT_NE(ownDeviceId(other.path(), kApp), first);
}

TEST(OwnDeviceId, AFileThatHoldsNoIdentifierIsReplaced)
{
    for (const QByteArray& contents : {QByteArray(), QByteArray("not an id\n"), QByteArray(64, 'A')}) {
        SCOPED_TRACE(contents.toStdString());
        QTemporaryDir dir;
        QFile file(QDir(dir.path()).filePath(QStringLiteral("machine-id")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        const QString id = ownDeviceId(dir.path(), kApp);
        EXPECT_EQ(id, deviceIdentifier(keptId(dir.path()), kApp));
        // In the empty case this requires a non-empty file afterwards; in the case of 64 'A's it
        // shows that the right length alone does not make a file kept.
        EXPECT_NE(keptId(dir.path()), contents.trimmed());
        EXPECT_EQ(ownDeviceId(dir.path(), kApp), id);
    }
}

TEST(OwnDeviceId, ADirectoryThatCannotHoldItFails)
{
    QTemporaryDir dir;
    EXPECT_THROW(ownDeviceId(QDir(dir.path()).filePath(QStringLiteral("missing/deeper")), kApp), std::runtime_error);
}

}  // namespace
}  // namespace qv
