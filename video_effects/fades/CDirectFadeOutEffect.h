#pragma once

#include "video_effects/fades/fade.h"

namespace Zolvand {

// Fades from the picture to a colour over the duration.
class CDirectFadeOutEffect final : public CColorFadeEffect {
 public:
  CDirectFadeOutEffect() : CColorFadeEffect(FadeDirection::Out) {}
};

}  // namespace Zolvand
