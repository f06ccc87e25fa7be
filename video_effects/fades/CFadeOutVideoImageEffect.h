#pragma once

#include "video_effects/fades/fade.h"

namespace Zolvand {

// Lowers the picture's opacity over the duration.
class CFadeOutVideoImageEffect final : public CAlphaFadeEffect {
 public:
  CFadeOutVideoImageEffect() : CAlphaFadeEffect(FadeDirection::Out) {}
};

}  // namespace Zolvand
