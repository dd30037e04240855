// The owner and mode check of job files.
#include "work/scheduler/job_file_owner.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace qv {

#ifdef _WIN32

std::string jobFileOwnerProblem(const QString&)
{
    return {};
}

#else

// A path that cannot be stat'ed or is not a regular file passes here. The owner must be the
// effective user id, and any group or other write bit refuses: mode 0664 is refused, 0644 passes.
std::string jobFileOwnerProblem(const QString& path)
{
    struct stat status {};
    if (::stat(path.toLocal8Bit().constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    if (status.st_uid != ::geteuid())
        return "refused: the file belongs to another user (uid " + std::to_string(status.st_uid) + ")";
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        // Masked to 07777, the mode prints as at most four octal digits, which with the terminator
        // fit in eight bytes.
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return std::string("refused: the file is writable by its group or by others (mode ") + mode + ")";
    }
    return {};
}

#endif

}  // namespace qv
