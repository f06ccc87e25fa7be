// For the plain formulas of effects that walk the picture's pixels and take the chroma along.
#pragma once

#include <string>
#include <utility>

#include "tests/support/effect_test.h"
#include "tests/support/plain.h"

namespace Zolvand::Testing {

// The properties `effect`_`name` with these values.
inline Settings Numbers(const std::string& effect,
                        std::initializer_list<std::pair<const char*, double>> values) {
  Settings settings;
  for (const auto& [name, value] : values) settings.push_back({effect + "_" + name, std::to_string(value)});
  return settings;
}

inline bool Inside(Size size, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < size.width && y < size.height;
}

// Calls `visit(byte, channel)` for B, G, R and A, or for Y and whichever of U and V the pixel has.
template <class Visit>
void ForEachByteOf(TestFrame& frame, int x, int y, Visit visit) {
  if (IsBgra(frame)) {
    for (int channel = 0; channel < 4; ++channel) visit(frame.At(0, 4 * x + channel, y), channel);
    return;
  }
  for (int plane = 0; plane < 3; ++plane) {
    if (uint8_t* byte = ChromaAt(frame, plane, x, y)) visit(*byte, plane);
  }
}

// One channel at the nearest position that has it.
inline int Sample(TestFrame& frame, int channel, int64_t x, int64_t y) {
  const Size size = SizeOf(frame);
  const auto column = static_cast<int>(std::clamp<int64_t>(x, 0, size.width - 1));
  const auto row = static_cast<int>(std::clamp<int64_t>(y, 0, size.height - 1));
  return IsBgra(frame) ? frame.At(0, 4 * column + channel, row) : *NearestChroma(frame, channel, column, row);
}

// `from` may be `frame` itself.
inline void CopyPixel(TestFrame& frame, int x, int y, TestFrame& from, int64_t column, int64_t row) {
  ForEachByteOf(frame, x, y, [&](uint8_t& byte, int channel) { byte = Sample(from, channel, column, row); });
}

}  // namespace Zolvand::Testing
