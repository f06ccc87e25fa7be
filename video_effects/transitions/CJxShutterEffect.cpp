#include "video_effects/transitions/CJxShutterEffect.h"

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

// A slat is this many times narrower than the frame.
constexpr int32_t kSlatDivisor = 20;

// The travel is two frame widths, one for each phase, and advances by whole pairs of slat and gap.
void Shutter(const Stage& stage) {
  const int32_t width = stage.Width();
  const int32_t slat = std::max(width / kSlatDivisor, 1);
  const int32_t pitch = 2 * slat;
  const int32_t travel = stage.Ended() ? 2 * width : Trunc(2 * width / stage.length * stage.elapsed);
  const int32_t base = travel - travel % pitch;

  stage.ShowWhole(stage.from);
  if (base < width) {
    for (int32_t x = base; x >= 0; x -= pitch) stage.ShowColumns(stage.to, x, slat, x + width - base);
    return;
  }
  const int32_t closed = base - width;
  stage.ShowColumns(stage.to, width - closed, closed);
  for (int32_t x = width - closed + 1, source = x; x >= 0; x -= pitch, source -= slat) {
    stage.ShowColumns(stage.to, x, slat, source);
  }
}

}  // namespace

bool CJxShutterEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) {
  return Paint("Shutter", dst, from, to, pos, Shutter);
}

}  // namespace Zolvand
