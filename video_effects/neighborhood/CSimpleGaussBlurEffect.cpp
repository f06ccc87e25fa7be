/*
 * Blurs the frame in place, each pass working on the result of the one before. The outermost
 * pixels are no window's centre and keep their values.
 */
#include "video_effects/neighborhood/CSimpleGaussBlurEffect.h"

#include <algorithm>

namespace Zolvand {
namespace {

constexpr auto kBlur = [](Window<uint16_t> v) -> uint8_t {
  const int corners = v.nw + v.ne + v.sw + v.se;
  const int sides = v.n + v.w + v.e + v.s;
  // The weights add up to 16: a lone 255 in the centre becomes 1020 >> 4 = 63.
  return static_cast<uint16_t>(corners + 2 * sides + 4 * v.center) >> 4;
};

}  // namespace

CSimpleGaussBlurEffect::CSimpleGaussBlurEffect() : CBasedVideoImageEffect("simple_gauss_blur") {
  BindInt("blur_count", "1", [this](int32_t count) { passes_ = std::clamp(count, 0, kMaxPasses); });
}

void CSimpleGaussBlurEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  for (int32_t pass = 0; pass < passes_; ++pass) walker_.Filter(*frame, kInterior, Alpha::Filtered, kBlur);
}

}  // namespace Zolvand
