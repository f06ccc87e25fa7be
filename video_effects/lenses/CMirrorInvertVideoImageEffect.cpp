/*
 * Builds a map that sends a pixel to a point on the same ray from the centre, at the circle's
 * squared radius divided by the pixel's own distance.
 */
#include "video_effects/lenses/CMirrorInvertVideoImageEffect.h"

#include <algorithm>

namespace Zolvand {
namespace {

Point SourceOf(Point pixel, Size picture, int32_t amount) {
  const Point center{picture.width / 2, picture.height / 2};
  // The squared distance here is 0, which would divide by zero below.
  if (pixel == center) return pixel;
  const int64_t radius = std::min(center.x, center.y);
  const int64_t dx = pixel.x - center.x;
  const int64_t dy = pixel.y - center.y;
  // In 256ths: with radius 100, amount 100 and a pixel 50 to the right, it is 1024, so the source
  // lies 200 to the right and wraps.
  const int64_t factor = radius * radius / 100 * amount * 256 / (dx * dx + dy * dy);
  return Wrapped((dx * factor >> 8) + center.x, (dy * factor >> 8) + center.y, picture);
}

}  // namespace

CMirrorInvertVideoImageEffect::CMirrorInvertVideoImageEffect() : CCoordinateMapEffect("mirrorinvert") {
  BindShape("mirrorinvert_amount", "100", amount_);
}

CoordinateMap CMirrorInvertVideoImageEffect::BuildMap(const MapLayout& layout) const {
  return {layout, layout.Whole(), [&](CoordinateMap& map, Point pixel) {
            map.Take(pixel, SourceOf(pixel, layout.picture, amount_));
          }};
}

}  // namespace Zolvand
