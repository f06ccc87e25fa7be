// The floating-point setting that the module computes in, whatever the host's.
#pragma once

#include <cstdint>

namespace Zolvand {

#if defined(__x86_64__) || defined(__i386__)
// Long doubles, and the maths library's x87 code on Windows, round to the precision that the x87 control word
// sets, and the host's thread sets that: Windows starts threads at 53 bits, where Linux, and the MinGW-w64
// runtime on its main thread, set 64. While it lives, this gives the unit its 64 bits; then it gives the host
// its own setting back.
class ExtendedPrecision {
 public:
  ExtendedPrecision() {
    asm volatile("fnstcw %0" : "=m"(hostControl_));
    const uint16_t extended = hostControl_ | kPrecisionControl;
    asm volatile("fldcw %0" : : "m"(extended) : "memory");
  }
  ~ExtendedPrecision() { asm volatile("fldcw %0" : : "m"(hostControl_) : "memory"); }
  ExtendedPrecision(const ExtendedPrecision&) = delete;
  ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

 private:
  static constexpr uint16_t kPrecisionControl = 0x300;  // both bits set: a 64-bit significand
  uint16_t hostControl_ = 0;
};
#else
// Nothing to set; the constructor is a user-provided one, so that a guard counts as used.
class ExtendedPrecision {
 public:
  ExtendedPrecision() {}  // NOLINT(modernize-use-equals-default)
};
#endif

}  // namespace Zolvand
