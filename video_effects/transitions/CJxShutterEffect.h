#pragma once

#include "video_effects/transitions/JXBaseTransitionEffect.h"

namespace Zolvand {

// The second picture slides in behind vertical slats, which then close up from the right.
class CJxShutterEffect final : public CJxBaseTransitionEffect {
 public:
  using CJxBaseTransitionEffect::CJxBaseTransitionEffect;

 private:
  bool Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) override;
};

}  // namespace Zolvand
