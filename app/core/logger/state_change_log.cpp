#include "core/logger/state_change_log.h"

#include "core/base/redact.h"
#include "core/logger/app_logger.h"

namespace qv {

void StateChangeLog::onChange(const StateChange& change)
{
    // The holders redact already; masking once more here keeps a careless description out of the log.
    const QString text =
        QStringLiteral("%1 event: %2, from: %3, to: %4").arg(change.holder, change.event, change.from, change.to);
    m_logger.log(LogLevel::debug, LogKind::stateChange, redactSecrets(text));
}

}  // namespace qv
