#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Takes the colour out of the picture.
class CGrayEffect final : public CBasedVideoImageEffect {
 public:
  CGrayEffect() : CBasedVideoImageEffect("gray") {}
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;
};

}  // namespace Zolvand
