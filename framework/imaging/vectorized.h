// One plain loop, compiled for the baseline processor and for AVX2.
//
// A kernel vectorises when its inner loop has no branches and it captures by value: a store through a byte
// pointer might change anything that is reached by reference, which forces a reload on every pass.
#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/imaging/view.h"
#include "zolvand/platform.h"

namespace Zolvand {

// What the host's platform says of the packed-integer kernels. Only the constructors of the effects that have
// such kernels ask it; the host sees no other call.
inline bool PackedKernelsAllowed() { return (ZolvandGetCPUFeatures() & kPackedKernelFeatures) != 0; }

// For the tests, which compare the variants: whether `Vectorized` may take the AVX2 variant where the
// processor has AVX2, as it does unless told otherwise. Safe from any thread.
void AllowAvx2(bool allowed);

namespace Detail {

// The processor's own answer, read once for the process, unless `AllowAvx2` holds it back.
bool Avx2Chosen();

template <class Kernel>
[[gnu::flatten, gnu::noinline]] void RunBaseline(const Kernel& kernel) {
  Kernel local = kernel;
  local();
}

#if defined(__x86_64__) || defined(__i386__)
template <class Kernel>
[[gnu::target("avx2"), gnu::flatten]] void RunAvx2(const Kernel& kernel) {
  Kernel local = kernel;
  local();
}
#endif

}  // namespace Detail

// Runs `kernel()` in the widest variant that the processor allows. All give the same bytes.
template <class Kernel>
void Vectorized(const Kernel& kernel) {
#if defined(__x86_64__) || defined(__i386__)
  if (Detail::Avx2Chosen()) return Detail::RunAvx2(kernel);
#endif
  Detail::RunBaseline(kernel);
}

// Replaces each element of `dst` by `op(element, the same element of each source...)`, vectorised, as far as
// all the views reach. `op` must be a lambda or a function object, so that it can be inlined.
template <class T, class Op, class... Sources>
  requires std::is_class_v<Op>
void Transform(View<T> dst, Op op, View<Sources>... sources) {
  Size size = dst.Extent();
  ((size = CommonSize(size, sources.Extent())), ...);
  Vectorized([=] {
    const auto transformRow = [&](T* out, const Sources*... in) {
      for (int32_t x = 0; x < size.width; ++x) out[x] = op(out[x], in[x]...);
    };
    for (int32_t y = 0; y < size.height; ++y) transformRow(dst.Row(y).data(), sources.Row(y).data()...);
  });
}

}  // namespace Zolvand
