/*
 * Once the freed bytes reach the threshold, Settle restarts the count and has glibc return free
 * pages; on other C libraries just the counters change.
 */
#include "engine/render/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::render {

HeapTrim& HeapTrim::Shared() {
    static HeapTrim trim;
    return trim;
}

void HeapTrim::KeepLargeBlocksApart(int bytes) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, bytes);
#else
    (void)bytes;
#endif
}

bool HeapTrim::Settle() {
    if (pending_ < threshold_) return false;
    pending_ = 0;
    ++trims_;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return true;
}

}  // namespace engine::render
