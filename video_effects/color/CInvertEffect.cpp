#include "video_effects/color/CInvertEffect.h"

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

void InvertPixels(Pixels pixels) {
  Transform(pixels, [](Pixel pixel) { return Pixel{pixel.word ^ Pixel::kColorBits}; });
}

void InvertPlanes(const YuvPlanes& planes) {
  for (const Plane plane : planes.Color()) {
    Transform(plane, [](uint8_t sample) -> uint8_t { return 255 - sample; });
  }
}

}  // namespace

void CInvertEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(*frame, InvertPixels, InvertPlanes);
}

}  // namespace Zolvand
