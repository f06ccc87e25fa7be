#pragma once

#include "framework/CBasedVideoEffect.h"
#include "video_effects/neighborhood/window.h"

namespace Zolvand {

// Raises the picture as if it were lit from an angle.
class CReliefVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CReliefVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  int32_t degrees_ = 40;
  WindowWalker<int16_t> walker_;
};

}  // namespace Zolvand
