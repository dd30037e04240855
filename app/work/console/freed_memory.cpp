#include "work/console/freed_memory.h"

#include <QThreadPool>

// Under AddressSanitizer the allocator is the sanitizer's own: the C library's pools were never set
// up, and trimming them reads an arena list that is not there.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define QV_TRIM_FREED_MEMORY 1
#include <malloc.h>
#endif

namespace qv {

void returnFreedMemory()
{
#if defined(QV_TRIM_FREED_MEMORY)
    // Walking the pools takes milliseconds when a large run has just ended: never on the UI thread.
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

}  // namespace qv
