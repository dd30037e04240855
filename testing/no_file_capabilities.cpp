// Lowering and restoring the calling thread's effective file capabilities.
#include "testing/no_file_capabilities.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace qz::testing {

ScopedNoFileCapabilities::ScopedNoFileCapabilities()
{
    // Version 3 fills two data words, and pid 0 names the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capget, &header, m_saved);
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    // Both bits lie in the first word. Only effective is cleared while permitted stays, which lets
    // the destructor raise them again.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ::syscall(SYS_capset, &header, lowered);
}

ScopedNoFileCapabilities::~ScopedNoFileCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capset, &header, m_saved);
}

}  // namespace qz::testing
