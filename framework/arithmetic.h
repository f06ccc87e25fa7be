// Arithmetic with a defined result for every input, since properties can hold anything.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Zolvand {

inline constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Truncates toward zero. Saturates at the bounds of int32, and gives 0 for what is not a number.
constexpr int32_t Trunc(double value) {
  if (value != value) return 0;
  return static_cast<int32_t>(std::clamp<double>(value, kInt32Min, kInt32Max));
}

constexpr int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, kInt32Min, kInt32Max));
}

// Saturates to 0..255 in the argument's own width, so that loops over narrow types keep narrow lanes.
template <class Integer>
constexpr uint8_t ClampByte(Integer value) {
  return static_cast<uint8_t>(std::min<Integer>(std::max<Integer>(value, 0), 255));
}

constexpr uint8_t LowByte(int64_t value) { return static_cast<uint8_t>(value); }

// Multiplies by factor / 256 and rounds down, as the high half of one 16-bit product, which vectorises well.
class Factor256 {
 public:
  // `factor` lies within -16383..16383.
  constexpr explicit Factor256(int32_t factor) : doubled_(static_cast<int16_t>(2 * factor)) {}

  // `value` lies within -255..255.
  constexpr int16_t operator()(int16_t value) const {
    return static_cast<int16_t>(static_cast<int16_t>(value << 7) * doubled_ >> 16);
  }

 private:
  int16_t doubled_;
};

// These keep the low 32 bits of the result.
constexpr int32_t WrappingAdd(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} + b); }
constexpr int32_t WrappingSub(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} - b); }
constexpr int32_t WrappingMul(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} * b); }

}  // namespace Zolvand
