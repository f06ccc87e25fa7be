#pragma once

#include "framework/imaging/disc.h"
#include "video_effects/lenses/coordinate_map.h"

namespace Zolvand {

// Bulges a disc of the picture, or pinches it when the scale is negative.
class CSpherizeVideoImageEffect final : public CCoordinateMapEffect {
 public:
  CSpherizeVideoImageEffect();

 private:
  CoordinateMap BuildMap(const MapLayout& layout) const override;

  Disc disc_;
  double scale_ = 0;
};

}  // namespace Zolvand
