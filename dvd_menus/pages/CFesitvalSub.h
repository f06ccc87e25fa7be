#pragma once

#include <optional>
#include <vector>

#include "dvd_menus/toolkit/CMenuEffect.h"

namespace Zolvand {

// The festival's sub-menu page: clips slide in at one speed behind the dark parts of a mask clip.
class CFestivalSub final : public CMenuEffect {
 public:
  explicit CFestivalSub(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  void ParseLists();
  Point Position(size_t index) const;

  int32_t count_ = 0;
  int32_t speed_ = 0;
  std::string paths_;
  std::string formula_;
  std::string startPositions_;
  std::string endPositions_;
  double formulaK_ = 0;
  double formulaB_ = 0;
  // Each is missing when its list did not match the count on the first frame.
  std::optional<std::vector<Point>> starts_;
  std::optional<std::vector<Point>> ends_;
  std::optional<std::vector<Clip>> clips_;
  Clip mask_;
  Converter scaler_;
};

}  // namespace Zolvand
