#pragma once

#include "video_effects/transitions/JXBaseTransitionEffect.h"

namespace Zolvand {

// Ever smaller boxes of the second picture over the first, and then all of it.
class CJxBrokenBoxEffect final : public CJxBaseTransitionEffect {
 public:
  using CJxBaseTransitionEffect::CJxBaseTransitionEffect;

 private:
  bool Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) override;
};

}  // namespace Zolvand
