#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// The incoming frame is a layout: its bright panels show one moment of the clip, the rest another.
class CResizingPanels final : public CCaptionedMenu {
 public:
  explicit CResizingPanels(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  std::string sourcePath_;
  ClipCopies<2> clips_;
  Scratch<uint8_t> layout_;
};

}  // namespace Zolvand
