#pragma once

#include <cstdint>

namespace Zolvand {

// Goes from left to right, so `out` may be `in`.
template <class T>
void GatherRow(T* out, const T* in, const int32_t* columns, int32_t count) {
#pragma GCC unroll 8
  for (int32_t x = 0; x < count; ++x) out[x] = in[columns[x]];
}

}  // namespace Zolvand
