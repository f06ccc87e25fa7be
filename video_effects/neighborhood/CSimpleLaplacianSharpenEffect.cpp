/*
 * Sharpens the frame in place by repeated passes, each on the clamped result of the last; a count
 * of 0 or less changes nothing.
 */
#include "video_effects/neighborhood/CSimpleLaplacianSharpenEffect.h"

#include <algorithm>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

constexpr auto kSharpen = [](Window<int16_t> v) {
  const int neighbors = v.nw + v.n + v.ne + v.w + v.e + v.sw + v.s + v.se;
  // An even area keeps its value, as 9 - 8 = 1; 100 among 90s becomes 180. The extremes, -2040 and
  // 2295, fit 16 bits.
  return ClampByte(static_cast<int16_t>(9 * v.center - neighbors));
};

}  // namespace

CSimpleLaplacianSharpenEffect::CSimpleLaplacianSharpenEffect()
    : CBasedVideoImageEffect("simple_laplacian_sharpen") {
  BindInt("sharpen_count", "1", [this](int32_t count) { passes_ = std::clamp(count, 0, kMaxPasses); });
}

void CSimpleLaplacianSharpenEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  for (int32_t pass = 0; pass < passes_; ++pass) walker_.Filter(*frame, kInterior, Alpha::Filtered, kSharpen);
}

}  // namespace Zolvand
