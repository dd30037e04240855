// Commands not built yet.
#include "cli/commands/unavailable_command.h"

#include "cli/runner/tool_runner.h"
#include "engine/results/tool_error.h"

namespace qz {

void UnavailableCommand::run(ToolRunner&, const ArgResults&, const ArgResults&) { throw commandNotAvailable(m_name); }

}  // namespace qz
