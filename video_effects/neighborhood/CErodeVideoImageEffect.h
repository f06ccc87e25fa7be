#pragma once

#include "framework/CBasedVideoEffect.h"
#include "video_effects/neighborhood/window.h"

namespace Zolvand {

// Spreads dark areas: each channel takes the minimum of a 3x3 window.
class CErodeVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CErodeVideoImageEffect() : CBasedVideoImageEffect("erode") {}
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  WindowWalker<uint8_t> walker_;
};

}  // namespace Zolvand
