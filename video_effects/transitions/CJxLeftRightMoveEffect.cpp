#include "video_effects/transitions/CJxLeftRightMoveEffect.h"

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

// With no more than this left of the first picture, the second one snaps into place.
constexpr int32_t kSnapColumns = 20;

void Slide(const Stage& stage) {
  const int32_t width = stage.Width();
  const int32_t travel = Trunc(width * stage.Progress());
  const int32_t remaining = width - travel;
  if (remaining <= kSnapColumns) return stage.ShowColumns(stage.to, 0, width);
  stage.ShowColumns(stage.from, 0, remaining, travel);
  stage.ShowColumns(stage.to, remaining, travel, 0);
}

}  // namespace

bool CJxLeftRightMoveEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to,
                                   int32_t pos) {
  return Paint("LeftRightMove", dst, from, to, pos, Slide);
}

}  // namespace Zolvand
