#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// A colour key: makes transparent the pixels whose every channel lies within a scope of the colour's.
class CColorFilterEffect final : public CBasedVideoImageEffect {
 public:
  CColorFilterEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  int32_t scope_ = 0;
  uint32_t color_ = 0;
  Scratch<uint8_t> chromaMatches_;
};

}  // namespace Zolvand
