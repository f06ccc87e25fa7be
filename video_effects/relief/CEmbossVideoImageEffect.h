#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Stamps the picture into grey: each row's difference from the one above, times a level.
class CEmbossVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CEmbossVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  int32_t level_ = 0;
};

}  // namespace Zolvand
