#pragma once

#include "video_effects/transitions/JXBaseTransitionEffect.h"

namespace Zolvand {

// Cross-fades the colours of the two pictures; the frame keeps its own alpha.
class CJxFadeEffect final : public CJxBaseTransitionEffect {
 public:
  using CJxBaseTransitionEffect::CJxBaseTransitionEffect;

 private:
  bool Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) override;
};

}  // namespace Zolvand
