#pragma once

#include <cstdint>

namespace Zolvand {

// The generator behind every random effect. Stored projects depend on its sequence and on the order of draws.
class RandomGenerator {
 public:
  static constexpr int32_t kMax = 0x7FFF;

  void Seed(uint32_t seed) { state_ = seed; }

  // 0 to kMax.
  int32_t Next() {
    state_ = state_ * 214013U + 2531011U;
    return static_cast<int32_t>(state_ >> 16) & kMax;
  }

 private:
  uint32_t state_ = 1;
};

// The calling thread's generator, shared by all effects that run on it. It must not need a destructor: MinGW
// would run that on freed memory.
inline RandomGenerator& ThreadRandom() {
  thread_local RandomGenerator generator;
  return generator;
}

}  // namespace Zolvand
