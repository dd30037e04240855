// The qz process's exit status.
#include "engine/results/exit_status.h"

namespace qz {

ExitStatus& ExitStatus::process() {
    static ExitStatus status;
    return status;
}

}  // namespace qz
