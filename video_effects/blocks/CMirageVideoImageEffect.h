#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// Blends an enlarged copy of the picture over it.
class CMirageVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  CMirageVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  const bool packed_;
  int32_t width_ = 10;  // by how much the copy grows, in 200ths
  uint32_t alpha_ = 10;
  Scratch<uint8_t> source_;
  Scratch<int32_t> columns_;
};

}  // namespace Zolvand
