#include "video_effects/color/alpha.h"

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {

void ScaleAlpha(IRawVideoFrame& frame, uint32_t factor) {
  // Only bits 8 to 15 of the product are kept, so 16 bits of the factor are all that matters.
  const auto scale = [factor = static_cast<uint16_t>(factor)](uint8_t alpha) -> uint8_t {
    return static_cast<uint16_t>(alpha * factor) >> 8;
  };
  DispatchFormat(
      frame,
      [&](Pixels pixels) {
        Transform(pixels, [scale](Pixel pixel) { return pixel.WithAlpha(scale(pixel.A())); });
      },
      [&](const YuvPlanes& planes) { Transform(planes.alpha, scale); });
}

}  // namespace Zolvand
