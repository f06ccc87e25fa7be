#pragma once

#include "framework/CBasedAudioEffect.h"

namespace Zolvand {

// Scales interleaved signed 16-bit sound by a percentage; any other layout passes unchanged.
class CAudioVolume final : public CBasedAudioEffect {
 public:
  CAudioVolume();
  void Process(IAudioBuffer* buffer) override;

 private:
  int32_t volume_ = 100;
};

}  // namespace Zolvand
