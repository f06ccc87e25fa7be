/*
 * Shows the second picture at both sides and the first in a gap between, which narrows in step
 * with progress.
 */
#include "video_effects/transitions/CJxCloseDoorEffect.h"

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

void CloseDoors(const Stage& stage) {
  if (stage.Ended()) return stage.ShowWhole(stage.to);
  const int32_t width = stage.Width();
  const int32_t gap = Trunc(width - stage.Progress() * width);
  // A quarter of the way, a width of 100 has a gap of 75, with 12 columns to its left and 13 to
  // its right.
  const int32_t left = (width - gap) / 2;
  stage.ShowColumns(stage.to, 0, left);
  stage.ShowColumns(stage.from, left, gap);
  stage.ShowColumns(stage.to, left + gap, width - left - gap);
  CopyPadding(stage.canvas, stage.to);
}

}  // namespace

bool CJxCloseDoorEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) {
  return Paint("CloseDoor", dst, from, to, pos, CloseDoors);
}

}  // namespace Zolvand
