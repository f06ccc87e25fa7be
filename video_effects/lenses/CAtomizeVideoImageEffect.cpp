#include "video_effects/lenses/CAtomizeVideoImageEffect.h"

#include <algorithm>

#include "framework/random.h"

namespace Zolvand {

CAtomizeVideoImageEffect::CAtomizeVideoImageEffect() : CCoordinateMapEffect("atomize") {
  BindShape("atomize_ishorizontal", "0", horizontal_);
  BindShape("atomize_isvertical", "0", vertical_);
  BindShape("atomize_level", "0", level_);
}

// The pixels move in place, so a chroma sample may be taken from one that has moved already.
CoordinateMap CAtomizeVideoImageEffect::BuildMap(const MapLayout& layout) const {
  const Point direction{horizontal_ == 1, vertical_ == 1};
  if (level_ == 0 || direction == Point{}) return {};
  RandomGenerator& random = ThreadRandom();
  return {layout, layout.Whole(), [&](CoordinateMap& map, Point pixel) {
            const auto distance = static_cast<int32_t>(random.Next() % static_cast<uint32_t>(level_));
            map.TakeMoved(pixel, {std::min(pixel.x + direction.x * distance, layout.picture.width - 1),
                                  std::min(pixel.y + direction.y * distance, layout.picture.height - 1)});
          }};
}

}  // namespace Zolvand
