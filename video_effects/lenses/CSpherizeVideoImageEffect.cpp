/*
 * Builds a map that scales a pixel's offset from the disc's centre by a power of its relative
 * distance. At the rim the factor is 1 for any finite scale, so the disc joins the picture around
 * it.
 */
#include "video_effects/lenses/CSpherizeVideoImageEffect.h"

#include <cmath>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

Point SourceOf(Point pixel, Disc disc, double scale) {
  const int64_t dx = pixel.x - disc.x;
  const int64_t dy = pixel.y - disc.y;
  const int64_t squared = dx * dx + dy * dy;
  if (squared > disc.SquaredRadius()) return pixel;
  // In 256ths: with radius 100 and a pixel 50 to the right, scale 1 gives 128 and a source 25 to
  // the right, which magnifies; scale -1 gives 512 and a source 100 to the right. At the centre dx
  // and dy are 0, so the factor does not matter.
  const int64_t factor = Trunc(std::pow(std::sqrt(static_cast<double>(squared)) / disc.radius, scale) * 256);
  return {Saturate(disc.x + (factor * dx >> 8)), Saturate(disc.y + (factor * dy >> 8))};
}

}  // namespace

CSpherizeVideoImageEffect::CSpherizeVideoImageEffect() : CCoordinateMapEffect("spherize") {
  BindShape("spherize_r", "0", disc_.radius);
  BindShape("spherize_x", "0", disc_.x);
  BindShape("spherize_y", "0", disc_.y);
  BindShape("spherize_scale", "0", scale_);
}

CoordinateMap CSpherizeVideoImageEffect::BuildMap(const MapLayout& layout) const {
  if (std::isnan(scale_)) return {};
  return {layout, disc_.Box(layout.picture), [&](CoordinateMap& map, Point pixel) {
            const Point source = SourceOf(pixel, disc_, scale_);
            if (layout.Holds(source)) {
              map.Take(pixel, source);
            } else if (layout.format != PixelFormatBGRA) {
              map.Whiten(pixel);  // a BGRA pixel stays as it is
            }
          }};
}

}  // namespace Zolvand
