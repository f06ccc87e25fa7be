#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/disc.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// Tints and brightens a disc, fully in its middle and fading towards its rim.
class CSpotlightVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CSpotlightVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  Disc disc_{250, 250, 200};
  uint32_t light_ = 128;
  uint32_t color_ = 0xFFFFFF;
  uint32_t density_ = 40;  // percent
  Scratch<uint32_t> beam_;
};

}  // namespace Zolvand
