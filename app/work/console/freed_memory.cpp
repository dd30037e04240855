#include "work/console/freed_memory.h"

#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    // Walking the pools takes milliseconds when a large run has just ended: never on the UI thread.
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

}  // namespace qv
