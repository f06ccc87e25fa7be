#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// Shrinks the picture into one tile and repeats that over the frame.
class CWallVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CWallVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  double across_ = 3;
  double down_ = 3;
  Scratch<int32_t> columns_;
};

}  // namespace Zolvand
