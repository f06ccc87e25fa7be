#pragma once

#include <vector>

#include "framework/CBasedVideoEffect.h"
#include "framework/cached.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// Lights up edges: each sample becomes the length of its gradient, times a level.
class CEdgeLightVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CEdgeLightVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  uint32_t level_ = 3;
  Cached<uint32_t, std::vector<uint8_t>> lights_;
  Scratch<uint16_t> gradients_;
};

}  // namespace Zolvand
