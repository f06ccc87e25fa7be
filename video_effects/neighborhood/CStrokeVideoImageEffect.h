#pragma once

#include "framework/CBasedVideoEffect.h"
#include "video_effects/neighborhood/window.h"

namespace Zolvand {

// A pencil drawing: black where the brightness changes sharply, white elsewhere.
class CStrokeVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CStrokeVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  uint32_t threshold_ = 32;
  Scratch<uint8_t> gray_{Shortage::BadAllocation};
  WindowWalker<uint8_t> walker_;
};

}  // namespace Zolvand
