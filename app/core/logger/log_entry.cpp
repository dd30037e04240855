#include "core/logger/log_entry.h"

namespace qv {

QString levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::critical: return QStringLiteral("critical");
    case LogLevel::error: return QStringLiteral("error");
    case LogLevel::warning: return QStringLiteral("warning");
    case LogLevel::verbose: return QStringLiteral("verbose");
    case LogLevel::info: return QStringLiteral("info");
    case LogLevel::debug: return QStringLiteral("debug");
    }
    return {};
}

QString kindKey(LogKind kind)
{
    switch (kind) {
    case LogKind::log: return QStringLiteral("log");
    case LogKind::error: return QStringLiteral("error");
    case LogKind::exception: return QStringLiteral("exception");
    case LogKind::httpRequest: return QStringLiteral("http-request");
    case LogKind::httpResponse: return QStringLiteral("http-response");
    case LogKind::httpError: return QStringLiteral("http-error");
    case LogKind::route: return QStringLiteral("route");
    case LogKind::stateChange: return QStringLiteral("bloc-transition");
    }
    return {};
}

}  // namespace qv
