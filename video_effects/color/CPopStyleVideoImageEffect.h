#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/color.h"

namespace Zolvand {

// Paints what is brighter than a threshold in one colour and the rest black.
class CPopStyleVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CPopStyleVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  uint32_t threshold_ = 128;
  uint32_t color_ = 0xFFAFD1;
  Yuv yuv_{190, 131, 160};
};

}  // namespace Zolvand
