#pragma once

#include "video_effects/transitions/JXBaseTransitionEffect.h"

namespace Zolvand {

// A card with a picture on each side turns about its horizontal centre line.
class CJxTurnEffect final : public CJxBaseTransitionEffect {
 public:
  using CJxBaseTransitionEffect::CJxBaseTransitionEffect;

 private:
  bool Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) override;
};

}  // namespace Zolvand
