#pragma once

#include "framework/CBasedVideoEffect.h"
#include "video_effects/neighborhood/window.h"

namespace Zolvand {

// Softens the picture with a 3x3 binomial blur, any number of times.
class CSimpleGaussBlurEffect final : public CBasedVideoImageEffect {
 public:
  CSimpleGaussBlurEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  int32_t passes_ = 1;
  WindowWalker<uint16_t> walker_;
};

}  // namespace Zolvand
