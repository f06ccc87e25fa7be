#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Scales the alpha channel by a percentage; 0 leaves it alone.
class CTransparencyAjustEffect final : public CBasedVideoImageEffect {
 public:
  CTransparencyAjustEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  uint32_t factor_ = 0;  // in 256ths
};

}  // namespace Zolvand
