/*
 * Paints staggered rows of second-picture boxes over the first picture. The boxes shrink along a
 * cosine until they are too small, and then the second picture is shown whole.
 */
#include "video_effects/transitions/CJxBrokenBoxEffect.h"

#include <cmath>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

// The first boxes are this many times smaller than the frame.
constexpr int32_t kFirstBoxDivisor = 4;
constexpr int32_t kSmallestBoxSide = 10;

void BreakBoxes(const Stage& stage) {
  const double scale = stage.Ended() ? 0 : std::cos(stage.Progress() * kQuarterCircle);
  const auto boxSide = [&](int32_t frameSide) {
    const int32_t firstSide = frameSide / kFirstBoxDivisor;
    return Trunc(firstSide * scale);
  };
  const Size box{boxSide(stage.Width()), boxSide(stage.Height())};
  // Also keeps the steps below above zero, without which the loops would not end. A frame with a
  // side under 40 shows the second picture from the start.
  if (std::min(box.width, box.height) < kSmallestBoxSide) return stage.ShowWhole(stage.to);

  stage.ShowWhole(stage.from);
  bool indented = false;
  // Between two rows of boxes, one box height of the first picture stays.
  for (int32_t y = 0; y < stage.Height(); y += 2 * box.height, indented = !indented) {
    for (int32_t x = indented ? box.width : 0; x < stage.Width(); x += 2 * box.width) {
      stage.Show(stage.to, {x, y, box.width, box.height});
    }
  }
}

}  // namespace

bool CJxBrokenBoxEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) {
  return Paint("BrokenBox", dst, from, to, pos, BreakBoxes);
}

}  // namespace Zolvand
