#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// The clip slides in from the left inside a disc.
class CBabyBoy final : public CCaptionedMenu {
 public:
  explicit CBabyBoy(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  std::string sourcePath_;
  Clip clip_;
  Converter scaler_;
  Scratch<uint8_t> discMemory_;
  Plane disc_;
};

}  // namespace Zolvand
