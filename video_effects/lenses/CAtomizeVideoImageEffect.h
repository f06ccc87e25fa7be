#pragma once

#include "video_effects/lenses/coordinate_map.h"

namespace Zolvand {

// Scatters the pixels by random distances, in the same pattern on every frame.
class CAtomizeVideoImageEffect final : public CCoordinateMapEffect {
 public:
  CAtomizeVideoImageEffect();

 private:
  CoordinateMap BuildMap(const MapLayout& layout) const override;

  int32_t horizontal_ = 0;
  int32_t vertical_ = 0;
  int32_t level_ = 0;
};

}  // namespace Zolvand
