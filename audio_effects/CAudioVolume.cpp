/*
 * Turns a percentage setting into a fixed-point gain and multiplies the buffer's first plane by it
 * in place, saturating at the 16-bit limits.
 */
#include "audio_effects/CAudioVolume.h"

#include <algorithm>

#include "audio_effects/samples.h"
#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

constexpr int32_t kFullVolume = 100;
constexpr int32_t kMaxVolume = 12799;  // the last whose gain, in 256ths, fits 16 bits

void ApplyVolume16(std::span<uint8_t> samples, bool nativeByteOrder, int32_t volume) {
  if (volume == kFullVolume) return;
  // A volume of 50 gives a gain of 128, which takes a sample of 1000 to 1000 * 128 >> 8 = 500. The
  // shift rounds down, so -1 stays -1.
  const auto gain = static_cast<int16_t>(Trunc(volume / 100.0 * 256.0));
  TransformSamples<int16_t>(samples, nativeByteOrder, [gain](int16_t sample) {
    return static_cast<int16_t>(std::min(std::max(sample * gain >> 8, INT16_MIN), INT16_MAX));
  });
}

}  // namespace

CAudioVolume::CAudioVolume() : CBasedAudioEffect("audio_volume") {
  BindInt("audio_volume", "100", [this](int32_t percent) { volume_ = std::clamp(percent, 0, kMaxVolume); });
}

void CAudioVolume::Process(IAudioBuffer* buffer) {
  if (!buffer->IsInterleaved() || buffer->GetSampleFormat() != SampleFormatS16) return;
  ApplyVolume16(PlaneOf(*buffer, 0), buffer->IsNativeByteOrder(), volume_);
}

}  // namespace Zolvand
