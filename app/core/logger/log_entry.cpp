#include "core/logger/log_entry.h"

namespace qv {

// Maps each log level to the lower-case word printed between the brackets of a log line.
QString levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::critical:
        return QStringLiteral("critical");
    case LogLevel::error:
        return QStringLiteral("error");
    case LogLevel::warning:
        return QStringLiteral("warning");
    case LogLevel::verbose:
        return QStringLiteral("verbose");
    case LogLevel::info:
        return QStringLiteral("info");
    case LogLevel::debug:
        return QStringLiteral("debug");
    }
    // Reached only for a value outside the enumerators, such as an integer cast to LogLevel; it
    // gives an empty name.
    return {};
}

}  // namespace qv
