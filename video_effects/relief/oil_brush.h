#pragma once

#include <cstdint>
#include <functional>

#include "framework/imaging/scratch.h"
#include "framework/imaging/view.h"

namespace Zolvand {

// Sorts the pixels of a square window into levels by their green byte, and finds the mean colour of the
// fullest level (the lowest, where several are). It keeps a histogram for each column of the window's rows,
// so a step to the right costs the same for any radius.
class OilBrush {
 public:
  using RowSink = std::function<void(int32_t y, Pixels row)>;

  // With this many, each value of a byte has a level of its own.
  static constexpr int32_t kMaxLevels = 256;

  // Hands `sink` the means around every pixel, row by row from the top, with alpha 0. `radius` must not be
  // negative, and `levels` lies in 1..kMaxLevels.
  void Paint(Pixels source, int32_t radius, int32_t levels, const RowSink& sink);

 private:
  template <class Rank>
  class Pass;

  struct Totals {
    uint32_t b, g, r, count;
  };

  Scratch<uint8_t> ranks_{Shortage::BadAllocation};
  Scratch<Totals> columnTotals_{Shortage::BadAllocation};
  Scratch<Totals> chosenTotals_{Shortage::BadAllocation};
  Scratch<uint8_t> chosenLevels_{Shortage::BadAllocation};
  Scratch<Pixel> means_{Shortage::BadAllocation};
};

}  // namespace Zolvand
