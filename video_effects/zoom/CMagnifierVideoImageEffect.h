#pragma once

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/disc.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// Enlarges what lies under a round glass.
class CMagnifierVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  struct Buffers {
    Scratch<int32_t> columns;
    Scratch<uint8_t> weights;
    Scratch<uint8_t> left;
    Scratch<uint8_t> right;
    Scratch<uint8_t> row;
  };

  CMagnifierVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  const bool packed_;
  Disc disc_;
  double scale_ = 0;
  Buffers buffers_;
};

}  // namespace Zolvand
