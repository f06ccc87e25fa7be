/*
 * Keeps one process-wide switch between the AVX2 and baseline kernels, initialised from the
 * processor's own answer.
 */
#include "framework/imaging/vectorized.h"

#include <atomic>

namespace Zolvand {
namespace {

bool ProcessorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

std::atomic<bool>& Avx2Switch() {
  static std::atomic<bool> chosen = ProcessorHasAvx2();
  return chosen;
}

}  // namespace

// Asking the processor here too keeps `true` from selecting AVX2 where it is absent.
void AllowAvx2(bool allowed) { Avx2Switch().store(allowed && ProcessorHasAvx2(), std::memory_order_relaxed); }

bool Detail::Avx2Chosen() { return Avx2Switch().load(std::memory_order_relaxed); }

}  // namespace Zolvand
