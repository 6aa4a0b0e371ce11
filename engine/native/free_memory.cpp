#include "engine/native/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void keepLargeBlocksSeparate() {
#if defined(__GLIBC__)
    // Fixed, so the allocator does not raise it after the first large block is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace engine
