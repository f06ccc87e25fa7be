#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

#include "framework/imaging/view.h"
#include "framework/res_keeper.h"
#include "framework/sizes.h"

namespace Zolvand {

// Working memory that an effect keeps between frames, so that its steady state allocates nothing. Each
// request reuses the same block, and so ends what the previous one returned.
template <class T>
class Scratch {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  // The elements are undefined.
  View<T> Take(Size size) {
    const uint64_t bytes = uint64_t{CheckedPixels(size)} * sizeof(T);
    if (bytes == 0) return {};
    if (bytes > block_.Size()) block_.Allocate(bytes);
    return {reinterpret_cast<T*>(block_.Data()), size.width, size.height,
            static_cast<ptrdiff_t>(size.width * sizeof(T))};
  }

  std::span<T> TakeRow(int32_t count) { return {Take({count, 1}).data, static_cast<size_t>(count)}; }

  View<T> CopyOf(View<T> source) {
    const View<T> copy = Take(source.Extent());
    Copy(copy, source);
    return copy;
  }

 private:
  static constexpr uint32_t kCacheLine = 64;

  AlignedResKeeper block_{kCacheLine};
};

}  // namespace Zolvand
