#pragma once

#include <optional>

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/bgra_stage.h"

namespace Zolvand {

// A clip fades in on a screen seen from the side, over the incoming frame and its captions.
class CPerformance final : public CCaptionedMenu {
 public:
  explicit CPerformance(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  bool PrepareMask(Size size);

  std::string sourcePath_;
  Clip clip_;
  BgraStage stage_;
  std::optional<Size> maskSize_;
  std::optional<QuadMask> mask_;  // nothing at a size that has no window
};

}  // namespace Zolvand
