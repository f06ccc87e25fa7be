#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/imaging/luma_driven.h"

namespace Zolvand {

// The round area of a lens or a light, as its properties give it.
struct Disc {
  int32_t x = 0;
  int32_t y = 0;
  int32_t radius = 0;

  int64_t SquaredRadius() const { return int64_t{radius} * radius; }

  // The square around the disc, as far as the picture holds it; the disc's last column and row are left out.
  // Empty when the centre lies beyond the picture's edges.
  Rect Box(Size picture) const {
    if (radius <= 0 || x < 0 || y < 0 || x > picture.width || y > picture.height) return {};
    const int32_t left = std::min(radius, x);
    const int32_t above = std::min(radius, y);
    return {x - left, y - above, left + std::min(radius, picture.width - x),
            above + std::min(radius, picture.height - y)};
  }

  // The columns of `box` in one row whose squared distance from the centre is at most `limit`.
  Interval Chord(Rect box, int32_t row, int64_t limit) const {
    const int64_t rest = limit - int64_t{row - y} * (row - y);
    if (rest < 0) return {};
    const auto reach = static_cast<int64_t>(std::sqrt(static_cast<double>(rest)));
    return {static_cast<int32_t>(std::max<int64_t>(x - reach, box.x)),
            static_cast<int32_t>(std::min<int64_t>(x + reach + 1, box.x + box.width))};
  }
};

}  // namespace Zolvand
