/*
 * Builds a map that turns the pixels of a disc about its centre by an angle that depends on their
 * distance from it. SourceOf finds where a pixel inside the disc comes from, and BuildMap turns
 * the answer into an entry. The settings go through BindShape, so that a new value drops the map
 * built from the old one.
 */
#include "video_effects/lenses/CRotateVideoImageEffect.h"

#include <cmath>
#include <optional>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

constexpr double kStillRing = 0.7;  // the part of the radius at which the swirl changes direction
constexpr double kMaxScale = 1e38;  // beyond it, the angle overflows single precision

// Nothing outside the disc. Which steps are in single precision decides the pixels.
std::optional<Point> SourceOf(Point pixel, Disc disc, double scale) {
  const int64_t dx = pixel.x - disc.x;
  const int64_t dy = pixel.y - disc.y;
  const auto distance = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  const auto radius = static_cast<float>(disc.radius);
  // This also turns away a radius of 0 before anything is divided by it.
  if (distance >= radius) return std::nullopt;

  const float nx = static_cast<float>(dx) / radius;
  const float ny = static_cast<float>(dy) / radius;
  const float rho = std::sqrt(nx * nx + ny * ny);
  // With rho = distance / radius, this is 2 * (rho - 0.7) * (1 - rho) * scale in radians. At scale
  // 1 it is -1.4 at the centre, -0.2 halfway out, and 0 both at 0.7 and at the rim, where the disc
  // meets the unturned picture.
  const double angle =
      static_cast<float>(2 * (rho - kStillRing) * ((radius - distance) * scale / disc.radius));
  const auto sine = static_cast<float>(std::sin(angle));
  const auto cosine = static_cast<float>(std::cos(angle));
  return Point{Trunc((nx * cosine - ny * sine) * radius + static_cast<float>(disc.x)),
               Trunc((nx * sine + ny * cosine) * radius + static_cast<float>(disc.y))};
}

}  // namespace

CRotateVideoImageEffect::CRotateVideoImageEffect() : CCoordinateMapEffect("rotate") {
  BindShape("rotate_r", "0", disc_.radius);
  BindShape("rotate_x", "0", disc_.x);
  BindShape("rotate_y", "0", disc_.y);
  BindShape("rotate_scale", "0", scale_);
}

CoordinateMap CRotateVideoImageEffect::BuildMap(const MapLayout& layout) const {
  // An empty map leaves the frame as it is. NaN needs its own test, since it compares false with
  // the limit.
  if (std::isnan(scale_) || std::abs(scale_) > kMaxScale) return {};
  return {layout, disc_.Box(layout.picture), [&](CoordinateMap& map, Point pixel) {
            const std::optional<Point> source = SourceOf(pixel, disc_, scale_);
            if (!source) {
              map.PassOver(pixel);
            } else if (layout.Holds(*source)) {
              // Take needs a source inside the picture, hence the test before it.
              map.Take(pixel, *source);
            } else {
              map.Whiten(pixel);
            }
          }};
}

}  // namespace Zolvand
