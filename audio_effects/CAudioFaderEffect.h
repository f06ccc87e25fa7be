#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "framework/CBasedAudioEffect.h"

namespace Zolvand {

// The progress of one fade.
struct FadeState {
  double gain = 0;  // of the next piece
  double step = 0;  // from one piece to the next
  uint32_t durationMs = 0;
  uint64_t elapsedMs = 0;
  std::optional<uint32_t> completedAt;  // the time of the buffer in which it ran its length
};

// Ramps the level from one scale to another over a window of time. Outside the window the sound is untouched.
class CAudioFaderEffect final : public CBasedAudioEffect {
 public:
  CAudioFaderEffect();
  void Process(IAudioBuffer* buffer) override;

 private:
  template <class Value>
  void Change(Value& field, Value value);
  void ResetFade();

  uint32_t startMs_ = 0;
  uint32_t durationMs_ = std::numeric_limits<uint32_t>::max();
  double startScale_ = -1;  // below 0 while not set
  double endScale_ = -1;
  std::optional<FadeState> state_;
};

}  // namespace Zolvand
