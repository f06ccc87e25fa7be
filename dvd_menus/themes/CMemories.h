#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

// Two shaped windows slide in over the incoming frame: one shows a photo, the other the clip.
class CMemories final : public CCaptionedMenu {
 public:
  explicit CMemories(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  std::string sourcePath_;
  Clip clip_;
  Layers layers_;
  AlphaMap photoShape_;
  AlphaMap clipShape_;
  Converter scaler_;
  Converter photoConverter_;
};

}  // namespace Zolvand
