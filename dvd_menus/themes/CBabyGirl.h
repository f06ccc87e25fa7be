#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"

namespace Zolvand {

// The clip fills a band of the frame; later a second clip fades in wherever its mask clip is white.
class CBabyGirl final : public CCaptionedMenu {
 public:
  explicit CBabyGirl(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  std::string sourcePath_;
  Clip clip_;
  Layers layers_;
  Converter scaler_;
  Converter insetConverter_;
  Converter maskConverter_;
};

}  // namespace Zolvand
