// Lets a test running as root meet file modes as any other user would: while it lives, the
// calling thread (and the threads it starts) cannot override read, write and search permissions.
#pragma once

#include <linux/capability.h>

namespace qz::testing {

class ScopedNoFileCapabilities {
public:
    ScopedNoFileCapabilities();
    ~ScopedNoFileCapabilities();
    ScopedNoFileCapabilities(const ScopedNoFileCapabilities&) = delete;
    ScopedNoFileCapabilities& operator=(const ScopedNoFileCapabilities&) = delete;

private:
    __user_cap_data_struct m_saved[2]{};
};

}  // namespace qz::testing
