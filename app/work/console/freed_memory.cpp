#include "work/console/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace qv
