#include "video_effects/color/CGrayEffect.h"

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"
#include "video_effects/color/toning.h"

namespace Zolvand {
namespace {

constexpr Tone kGray{127, 127};

void GrayPixels(Pixels pixels) {
  Transform(pixels, [](Pixel pixel) {
    const int32_t gray = pixel.Gray();
    return pixel.WithColor(gray, gray, gray);
  });
}

void GrayPlanes(const YuvPlanes& planes) { ApplyTone(planes, kGray); }

}  // namespace

void CGrayEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(*frame, GrayPixels, GrayPlanes);
}

}  // namespace Zolvand
