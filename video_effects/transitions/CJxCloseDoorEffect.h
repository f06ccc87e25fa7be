#pragma once

#include "video_effects/transitions/JXBaseTransitionEffect.h"

namespace Zolvand {

// The second picture closes over the first from both sides.
class CJxCloseDoorEffect final : public CJxBaseTransitionEffect {
 public:
  using CJxBaseTransitionEffect::CJxBaseTransitionEffect;

 private:
  bool Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) override;
};

}  // namespace Zolvand
