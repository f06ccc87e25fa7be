#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

// Two moments of the clip are mixed through a moving mask; later a dark shape shades the result.
class CVignette final : public CCaptionedMenu {
 public:
  explicit CVignette(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  // Takes the mix from the mask's current frame; false when that cannot be had.
  bool RefreshMix(Size size);

  std::string sourcePath_;
  ClipCopies<2> clips_;
  Layers layers_;
  Converter maskScaler_;
  AlphaMap mix_;
  AlphaMap shade_;
};

}  // namespace Zolvand
