#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Tones the picture sepia.
class CAgedFilmEffect final : public CBasedVideoImageEffect {
 public:
  CAgedFilmEffect() : CBasedVideoImageEffect("aged_film") {}
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;
};

}  // namespace Zolvand
