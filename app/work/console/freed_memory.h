// Giving the memory of a finished or cleared console back to the system. The console's text lives
// in many 64 KiB blocks written by the runs' worker threads; once freed they stay with the C
// library's per-thread pools, so without this each large run left the process larger than the last.
#pragma once

namespace qv {

// Has a background thread return the free pages of every allocation pool to the system (where
// the C library offers it).
void returnFreedMemory();

}  // namespace qv
