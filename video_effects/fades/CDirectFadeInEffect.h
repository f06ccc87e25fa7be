#pragma once

#include "video_effects/fades/fade.h"

namespace Zolvand {

// Fades from a colour to the picture over the duration.
class CDirectFadeInEffect final : public CColorFadeEffect {
 public:
  CDirectFadeInEffect() : CColorFadeEffect(FadeDirection::In) {}
};

}  // namespace Zolvand
