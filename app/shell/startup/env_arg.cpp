/*
 * Appends empty `--action` and `--source` defaults to the argument list, and strips those names
 * and any empty entries back out for the trace.
 */
#include "shell/startup/env_arg.h"

namespace qv {

QStringList appendEnvArgDefaults(const QStringList& args)
{
    return args + QStringList{QStringLiteral("--action"), QString(), QStringLiteral("--source"), QString()};
}

QStringList withoutEnvArgNames(const QStringList& args2)
{
    QStringList left;
    for (const QString& arg : args2) {
        // Only the two names and empty entries are dropped; the values given with them stay.
        if (!arg.isEmpty() && arg != QStringLiteral("--action") && arg != QStringLiteral("--source"))
            left.append(arg);
    }
    return left;
}

}  // namespace qv
