// Access to the samples of a host's buffer, which may start anywhere and be stored in either byte order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "framework/imaging/vectorized.h"
#include "framework/sample_types.h"

namespace Zolvand {

// Empty when the buffer has no such plane.
inline std::span<uint8_t> PlaneOf(IAudioBuffer& buffer, int32_t plane) {
  uint32_t bytes = 0;
  uint8_t* data = buffer.GetPlane(plane, &bytes);
  return {data, data ? bytes : 0};
}

// Replaces each whole sample, in the machine's byte order, by `op(sample)`.
template <class Sample, class Op>
void TransformSamples(std::span<uint8_t> bytes, Op op) {
  Vectorized([=] {
    for (size_t i = 0; i < bytes.size() / sizeof(Sample); ++i) {
      Sample sample;
      std::memcpy(&sample, &bytes[i * sizeof sample], sizeof sample);
      sample = op(sample);
      std::memcpy(&bytes[i * sizeof sample], &sample, sizeof sample);
    }
  });
}

inline void SwapByteOrder(std::span<uint8_t> bytes, size_t sampleBytes) {
  if (sampleBytes < 2) return;
  for (; bytes.size() >= sampleBytes; bytes = bytes.subspan(sampleBytes)) {
    std::ranges::reverse(bytes.first(sampleBytes));
  }
}

// TransformSamples for samples in the given byte order.
template <class Sample, class Op>
void TransformSamples(std::span<uint8_t> bytes, bool nativeByteOrder, Op op) {
  if (!nativeByteOrder) SwapByteOrder(bytes, sizeof(Sample));
  TransformSamples<Sample>(bytes, op);
  if (!nativeByteOrder) SwapByteOrder(bytes, sizeof(Sample));
}

}  // namespace Zolvand
