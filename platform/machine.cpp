// The memory copy and the processor's features.
#include <cstring>

#include "zolvand/linkage.h"
#include "zolvand/platform.h"

namespace Zolvand {

ZOLVAND_EXPORT void ZolvandMemCopy(void* dst, const void* src, int32_t bytes) {
  if (bytes > 0) std::memcpy(dst, src, bytes);
}

// Cheap enough for every kernel run: the runtime asks the processor once, when the library loads.
ZOLVAND_EXPORT int32_t ZolvandGetCPUFeatures() {
#if defined(__x86_64__) || defined(__i386__)
  constexpr int32_t kMmx = 1;
  constexpr int32_t kSse = 2;
  constexpr int32_t kSse2 = 4;
  return (__builtin_cpu_supports("mmx") ? kMmx : 0) | (__builtin_cpu_supports("sse") ? kSse : 0) |
         (__builtin_cpu_supports("sse2") ? kSse2 : 0);
#else
  return 0;
#endif
}

}  // namespace Zolvand
