/*
 * Dims the canvas in place, plane by plane, with one weight per frame number, after copying in a
 * picture if there is one.
 */
#include "dvd_menus/pages/backdrop.h"

#include <algorithm>

namespace Zolvand {
namespace {

constexpr double kDimmingPerFrame = 0.02;
constexpr double kFinalWeight = 0.4;

// Frame 10 gives 0.8 and frame 30 gives 0.4, which then holds.
double WeightOn(int32_t frameNumber) { return std::max(1 - kDimmingPerFrame * frameNumber, kFinalWeight); }

}  // namespace

void DimBackdrop(const Picture& canvas, int32_t frameNumber) {
  for (int plane = 0; plane < Picture::kPlanes; ++plane) Dim(canvas[plane], plane, WeightOn(frameNumber));
}

void DrawBackdrop(const Picture& canvas, const Picture& picture, int32_t frameNumber) {
  Picture covered = canvas;
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    // Narrowed to the picture, so the rest of the canvas is neither overwritten nor dimmed.
    covered.planes[plane] = canvas[plane].Part(picture[plane].Extent());
    Copy(covered[plane], picture[plane]);
  }
  DimBackdrop(covered, frameNumber);
}

}  // namespace Zolvand
