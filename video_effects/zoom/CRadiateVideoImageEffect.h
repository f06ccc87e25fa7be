#pragma once

#include <vector>

#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// A zoom blur: averages samples on the way from each pixel towards a centre.
class CRadiateVideoImageEffect final : public CBasedVideoImageEffect {
 public:
  // Where a run of neighbouring samples starts in a gathered row and in its source row, in bytes.
  struct Run {
    int32_t to;
    int32_t from;
  };

  // One of the samples on the way, for a whole row at once.
  struct Tap {
    std::vector<Run> runs;
    int32_t gatheredRow = -1;
  };

  struct Buffers {
    std::vector<Tap> taps;
    Scratch<uint8_t> source;
    Scratch<uint8_t> gathered;
    Scratch<uint8_t> row;
  };

  CRadiateVideoImageEffect();
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override;

 private:
  const bool packed_;
  Point center_{300, 300};
  int32_t level_ = 300;
  Buffers buffers_;
};

}  // namespace Zolvand
