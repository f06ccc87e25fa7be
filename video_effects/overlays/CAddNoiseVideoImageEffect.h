#pragma once

#include <utility>
#include <vector>

#include "framework/CBasedVideoEffect.h"
#include "framework/cached.h"
#include "framework/imaging/view.h"

namespace Zolvand {

// Adds a still grain, and dims the picture to make room for it.
class CAddNoiseVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CAddNoiseVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  Plane Grain(PixelFormat format, Size bytes);

  int32_t level_ = 4;
  Cached<std::pair<PixelFormat, Size>, std::vector<uint8_t>> grain_;
};

}  // namespace Zolvand
