#pragma once

#include <array>
#include <iterator>

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

// Three moments of the clip travel over the incoming frame, all cut to the shape of one mask.
class CPets final : public CCaptionedMenu {
 public:
  explicit CPets(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  std::string sourcePath_;
  ClipCopies<3> clips_;
  Layers layers_;
  std::array<std::string, std::size(kAllLayerLists)> listTexts_;
  AlphaMap shape_;
};

}  // namespace Zolvand
