// Keeping a box file (or another store file) that cannot be opened: it is moved aside, beside where it was, under a
// name of its own, with the files SQLite keeps next to it, so that nothing is lost and a new box file can take its
// place.
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// Moves `path` (and each of its companions "<path><suffix>" that exists) to
// "<path>.damaged-<local time>", with "-2", "-3" ... added when that name is taken. Returns the new
// path of the file; throws BoxError when it cannot be moved.
QString keepDamagedFile(const QString& path, const QStringList& companionSuffixes = {});

// keepDamagedFile with SQLite's "-journal", "-wal" and "-shm" companions.
QString keepDamagedBoxFile(const QString& path);

}  // namespace qv
