#pragma once

#include "framework/CBasedVideoEffect.h"

namespace Zolvand {

// Mirrors the picture left to right, top to bottom, or both.
class CReverseVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CReverseVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  bool mirror_ = false;
  bool vertical_ = false;
};

}  // namespace Zolvand
