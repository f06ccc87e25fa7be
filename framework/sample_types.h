#pragma once

#include <cstdint>

#include "zolvand/audio_buffer.h"

namespace Zolvand {

// Calls `visit` with a zero of the format's sample type; not at all for a code that names none.
template <class Visit>
void WithSampleType(SampleFormat format, Visit visit) {
  // clang-format off
  switch (format) {
    case SampleFormatS8: return visit(int8_t{});
    case SampleFormatU8: return visit(uint8_t{});
    case SampleFormatS16: return visit(int16_t{});
    case SampleFormatU16: return visit(uint16_t{});
    case SampleFormatS32: return visit(int32_t{});
    case SampleFormatU32: return visit(uint32_t{});
    case SampleFormatFloat: return visit(float{});
    case SampleFormatDouble: return visit(double{});
  }
  // clang-format on
}

// 0 for a code that names no format.
inline int32_t SampleBytes(SampleFormat format) {
  int32_t bytes = 0;
  WithSampleType(format, [&](auto sample) { bytes = sizeof sample; });
  return bytes;
}

}  // namespace Zolvand
