#pragma once

#include "framework/CBasedVideoEffect.h"
#include "video_effects/neighborhood/window.h"

namespace Zolvand {

// Sharpens the picture with a 3x3 Laplacian, any number of times.
class CSimpleLaplacianSharpenEffect final : public CBasedVideoImageEffect {
 public:
  CSimpleLaplacianSharpenEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  int32_t passes_ = 1;
  WindowWalker<int16_t> walker_;
};

}  // namespace Zolvand
