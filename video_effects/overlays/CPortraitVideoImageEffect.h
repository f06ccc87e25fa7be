#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// Frames the picture with a solid border that fades inwards.
class CPortraitVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CPortraitVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  Pixel color_{0};  // transparent until the host sets a colour
  uint32_t width_ = 200;
  Scratch<uint16_t> weights_{Shortage::BadAllocation};
};

}  // namespace Zolvand
