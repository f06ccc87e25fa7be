#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/scratch.h"
#include "video_effects/relief/oil_brush.h"

namespace Zolvand {

// Paints each pixel in the mean colour of the most frequent brightness level around it.
class COilPaintingVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  COilPaintingVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  int32_t radius_ = 3;
  int32_t levels_ = 50;
  Scratch<Pixel> source_;
  OilBrush brush_;
};

}  // namespace Zolvand
