#pragma once

#include "framework/CBasedVideoEffect.h"
#include "video_effects/neighborhood/window.h"

namespace Zolvand {

// Spreads bright areas: each channel takes the maximum of a 3x3 window.
class CDilateVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CDilateVideoImageEffect() : CBasedVideoImageEffect("dilate") {}
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  WindowWalker<uint8_t> walker_;
};

}  // namespace Zolvand
