#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

// The clip fills the frame under a white veil, and an ornament moves in over it.
class CSpecialOccasion final : public CCaptionedMenu {
 public:
  explicit CSpecialOccasion(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  std::string sourcePath_;
  Clip clip_;
  Layers layers_;
  AlphaMap veil_;
  AlphaMap ornamentShape_;
  Converter scaler_;
  Converter ornamentConverter_;
};

}  // namespace Zolvand
