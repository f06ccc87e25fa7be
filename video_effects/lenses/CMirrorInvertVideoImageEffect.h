#pragma once

#include "video_effects/lenses/coordinate_map.h"

namespace Zolvand {

// Turns the picture inside out at a circle about its centre.
class CMirrorInvertVideoImageEffect final : public CCoordinateMapEffect {
 public:
  CMirrorInvertVideoImageEffect();

 private:
  CoordinateMap BuildMap(const MapLayout& layout) const override;

  int32_t amount_ = 100;  // the circle's area, in percent of the largest that fits
};

}  // namespace Zolvand
