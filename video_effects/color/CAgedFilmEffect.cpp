/*
 * Tints packed pixels from their gray value and leaves planar frames to ApplyTone, with
 * DispatchFormat choosing between them.
 */
#include "video_effects/color/CAgedFilmEffect.h"

#include <algorithm>

#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"
#include "video_effects/color/toning.h"

namespace Zolvand {
namespace {

// How far blue and green stay below red.
constexpr int32_t kBlueLoss = 35;
constexpr int32_t kGreenLoss = 15;

void AgePixels(Pixels pixels) {
  Transform(pixels, [](Pixel pixel) {
    // The floor keeps blue from going negative: gray 10 gives blue 0, green 20 and red 35.
    const int32_t red = std::max(pixel.Gray(), kBlueLoss);
    return pixel.WithColor(red - kBlueLoss, red - kGreenLoss, red);
  });
}

void AgePlanes(const YuvPlanes& planes) { ApplyTone(planes, kSepia); }

}  // namespace

void CAgedFilmEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  DispatchFormat(*frame, AgePixels, AgePlanes);
}

}  // namespace Zolvand
