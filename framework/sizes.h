// Sizes, and the limits that one must keep before memory is taken for it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/CBaseException.h"

namespace Zolvand {

struct Size {
  int32_t width = 0;
  int32_t height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Size&) const = default;
};

inline constexpr int64_t kMaxPixels = int64_t{1} << 28;
inline constexpr int64_t kMaxEntries = 65536;

constexpr bool IsAllocatable(Size size) {
  return size.width >= 0 && size.height >= 0 && size.width <= kMaxPixels && size.height <= kMaxPixels &&
         int64_t{size.width} * size.height <= kMaxPixels;
}

constexpr bool IsAllocatable(int64_t entries) { return entries >= 0 && entries <= kMaxEntries; }

// The number of pixels in `size`; one beyond the limits counts as a failed allocation.
inline size_t CheckedPixels(Size size, Location where = Location::current()) {
  if (!IsAllocatable(size)) RaiseNoMemory(where);
  return static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
}

}  // namespace Zolvand
