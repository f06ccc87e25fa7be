#include "video_effects/color/CFlipColorEffect.h"

#include <algorithm>

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

void SwapRedAndBlue(Pixels pixels) {
  Transform(pixels, [](Pixel pixel) { return pixel.WithColor(pixel.R(), pixel.G(), pixel.B()); });
}

void SwapChroma(const YuvPlanes& planes) {
  Vectorized([u = planes.u, v = planes.v] {
    // The ranges version tests two ends, and so does not vectorise.
    for (int32_t y = 0; y < u.rows; ++y) std::swap_ranges(u.Row(y).begin(), u.Row(y).end(), v.Row(y).begin());
  });
}

}  // namespace

void CFlipColorEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(*frame, SwapRedAndBlue, SwapChroma);
}

}  // namespace Zolvand
