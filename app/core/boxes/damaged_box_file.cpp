#include "core/boxes/damaged_box_file.h"

#include "core/boxes/box_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace qv {

namespace {

// SQLite's companions: a journal left beside a new file would be replayed into it.
const QStringList kCompanions = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

bool nameIsFree(const QString& path, const QStringList& companions)
{
    if (QFileInfo::exists(path))
        return false;
    for (const QString& companion : companions) {
        if (QFileInfo::exists(path + companion))
            return false;
    }
    return true;
}

}  // namespace

QString keepDamagedBoxFile(const QString& path)
{
    return keepDamagedFile(path, kCompanions);
}

QString keepDamagedFile(const QString& path, const QStringList& companionSuffixes)
{
    const QString base =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    QString kept = base;
    for (int number = 2; !nameIsFree(kept, companionSuffixes); ++number)
        kept = base + QLatin1Char('-') + QString::number(number);
    if (!QFile::rename(path, kept))
        throw BoxError(QStringLiteral("Cannot move the damaged file %1 aside to %2").arg(path, kept).toStdString());
    for (const QString& companion : companionSuffixes) {
        if (QFileInfo::exists(path + companion) && !QFile::rename(path + companion, kept + companion))
            throw BoxError(
                QStringLiteral("Cannot move %1 aside to %2").arg(path + companion, kept + companion).toStdString());
    }
    return kept;
}

}  // namespace qv
