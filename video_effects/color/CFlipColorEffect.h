#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Exchanges red and blue, or the two chroma planes.
class CFlipColorEffect final : public CBasedVideoImageEffect {
 public:
  CFlipColorEffect() : CBasedVideoImageEffect("flip_color") {}
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;
};

}  // namespace Zolvand
