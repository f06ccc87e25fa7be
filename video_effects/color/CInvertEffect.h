#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// The picture's negative.
class CInvertEffect final : public CBasedVideoImageEffect {
 public:
  CInvertEffect() : CBasedVideoImageEffect("invert") {}
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;
};

}  // namespace Zolvand
