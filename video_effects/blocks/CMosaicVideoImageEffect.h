#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Turns a rectangle into square cells of one colour each.
class CMosaicVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CMosaicVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  const bool packed_;
  uint32_t x1_ = 0;
  uint32_t y1_ = 0;
  uint32_t x2_ = 0;
  uint32_t y2_ = 0;
  uint32_t step_ = 0;  // a cell's side is 2 to this power
};

}  // namespace Zolvand
