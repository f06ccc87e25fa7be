#pragma once

#include "framework/imaging/disc.h"
#include "video_effects/lenses/coordinate_map.h"

namespace Zolvand {

// Swirls a disc of the picture: one way near the centre, the other way near the rim.
class CRotateVideoImageEffect final : public CCoordinateMapEffect {
 public:
  CRotateVideoImageEffect();

 private:
  CoordinateMap BuildMap(const MapLayout& layout) const override;

  Disc disc_;
  double scale_ = 0;
};

}  // namespace Zolvand
