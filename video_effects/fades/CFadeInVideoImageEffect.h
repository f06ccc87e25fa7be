#pragma once

#include "video_effects/fades/fade.h"

namespace Zolvand {

// Raises the picture's opacity over the duration.
class CFadeInVideoImageEffect final : public CAlphaFadeEffect {
 public:
  CFadeInVideoImageEffect() : CAlphaFadeEffect(FadeDirection::In) {}
};

}  // namespace Zolvand
