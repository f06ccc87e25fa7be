#pragma once

#include "framework/imaging/scratch.h"
#include "video_effects/transitions/JXBaseTransitionEffect.h"

namespace Zolvand {

// A shining roll crosses from the left, taking up the first picture and uncovering the second.
class CJxRollEffect final : public CJxBaseTransitionEffect {
 public:
  using CJxBaseTransitionEffect::CJxBaseTransitionEffect;

 private:
  bool Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) override;

  Scratch<double> gains_;
};

}  // namespace Zolvand
