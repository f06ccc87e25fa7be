#pragma once

#include "video_effects/lenses/coordinate_map.h"

namespace Zolvand {

// Shows the picture through a turned grid of glass tiles.
class CTileReflectVideoImageEffect final : public CCoordinateMapEffect {
 public:
  // In 32768ths.
  struct Turn {
    int32_t sine;
    int32_t cosine;

    bool operator==(const Turn&) const = default;
  };

  CTileReflectVideoImageEffect();

 private:
  CoordinateMap BuildMap(const MapLayout& layout) const override;

  // These start from values of their own, which the default texts do not give.
  Turn turn_{11743, 25466};
  int32_t tileFactor_ = 1;  // 256ths of a degree of the tangent for each pixel
  int32_t curvature_ = 8;
};

}  // namespace Zolvand
