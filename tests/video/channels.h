// A frame as separate channels, for the plain formulas of filters that treat BGRA and planes alike.
#pragma once

#include "tests/support/plain.h"

namespace Zolvand::Testing {

// One plane, or one byte of each BGRA pixel.
struct Channel {
  TestFrame& frame;
  int index;

  Size Extent() const { return IsBgra(frame) ? SizeOf(frame) : frame.Samples(index).Extent(); }
  bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < Extent().width && y < Extent().height; }
  uint8_t& operator()(int x, int y) const {
    return IsBgra(frame) ? frame.At(0, 4 * x + index, y) : frame.At(index, x, y);
  }
};

// Sets each sample of the first `count` channels to `formula(the channel as it came in, x, y)`.
template <class Formula>
void FilterChannels(TestFrame& frame, int count, Formula formula) {
  TestFrame input = frame;
  for (int index = 0; index < count; ++index) {
    const Channel in{input, index};
    const Channel out{frame, index};
    ForEachPosition(in.Extent(), [&](int x, int y) { out(x, y) = static_cast<uint8_t>(formula(in, x, y)); });
  }
}

}  // namespace Zolvand::Testing
