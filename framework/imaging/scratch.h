#pragma once

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "framework/imaging/view.h"
#include "framework/res_keeper.h"
#include "framework/sizes.h"

namespace Zolvand {

// What the host is told when memory runs out: "No enough memory" or "bad allocation". It differs by effect.
enum class Shortage { NoMemory, BadAllocation };

// Working memory that an effect keeps between frames, so that its steady state allocates nothing. Each
// request reuses the same block, and so ends what the previous one returned.
template <class T>
class Scratch {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  Scratch() = default;
  explicit Scratch(Shortage shortage) : shortage_(shortage) {}

  // The elements are undefined.
  View<T> Take(Size size) {
    Reserve(size);
    if (size.Empty()) return {};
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

  void Reserve(Size size) {
    try {
      const uint64_t bytes = uint64_t{CheckedPixels(size)} * sizeof(T);
      if (bytes > block_.Size()) block_.Allocate(bytes);
    } catch (const CBaseException&) {
      if (shortage_ == Shortage::BadAllocation) throw std::bad_alloc();
      throw;
    }
  }

  Shortage shortage_ = Shortage::NoMemory;
  AlignedResKeeper block_{kCacheLine};
};

}  // namespace Zolvand
