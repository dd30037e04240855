// Whose a job file is: as cron does with a table, a job file in the jobfile folder is taken only
// when it belongs to the user who runs the scheduler and no one else may write to it, since its
// lines run as that user.
#pragma once

#include <QString>

#include <string>

namespace qv {

// "" for a regular file owned by this process's user that neither its group nor others may write
// (and for anything that is not a regular file, which the reader refuses itself); else the reason.
// Windows keeps ownership in access lists, which this does not read: always "" there.
std::string jobFileOwnerProblem(const QString& path);

}  // namespace qv
