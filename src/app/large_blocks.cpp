#include "app/large_blocks.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tf {

void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
  constexpr int kOwnMapping = 2 << 20;  // bytes: a ground picture (2.3 MB) and up
  constexpr int kTrimAbove = 32 << 20;  // bytes free at the heap's top before it is given back
  mallopt(M_MMAP_THRESHOLD, kOwnMapping);
  mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

} // namespace tf
