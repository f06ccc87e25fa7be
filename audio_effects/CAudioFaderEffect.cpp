#include "audio_effects/CAudioFaderEffect.h"

#include <algorithm>
#include <cmath>
#include <concepts>

#include "audio_effects/samples.h"
#include "framework/CBaseException.h"
#include "framework/sizes.h"

namespace Zolvand {
namespace {

// The gain is constant for a piece of this length. A piece counts as that long even where the rate makes it
// shorter.
constexpr uint32_t kPieceMs = 5;
constexpr double kMaxGain = std::numeric_limits<double>::max();

// Unsigned samples are scaled as raw codes, not around their midpoint.
template <std::integral Sample>
Sample Scaled(Sample sample, double gain) {
  constexpr double kLowest = std::numeric_limits<Sample>::min();
  constexpr double kHighest = std::numeric_limits<Sample>::max();
  const double product = sample * gain;
  const double atLeastLowest = product > kLowest ? product : kLowest;
  return static_cast<Sample>(atLeastLowest < kHighest ? atLeastLowest : kHighest);
}

template <std::floating_point Sample>
Sample Scaled(Sample sample, double gain) {
  return static_cast<Sample>(std::clamp(static_cast<long double>(sample) * gain, -1.0L, 1.0L));
}

// Scales `count` samples of each channel, as far as the planes hold them.
void ApplyGain(IAudioBuffer& buffer, uint64_t startSample, uint64_t count, double gain) {
  const int32_t channels = buffer.GetChannelCount();
  if (!IsAllocatable(channels)) return;
  const bool interleaved = buffer.IsInterleaved();
  // Held finite, or silence times the gain would be no number.
  gain = std::isnan(gain) ? 0 : std::clamp(gain, -kMaxGain, kMaxGain);
  WithSampleType(buffer.GetSampleFormat(), [&]<class Sample>(Sample) {
    const uint64_t stride = sizeof(Sample) * (interleaved ? channels : 1);
    for (int32_t plane = 0; plane < (interleaved ? 1 : channels); ++plane) {
      const std::span<uint8_t> bytes = PlaneOf(buffer, plane);
      const uint64_t end = std::min<uint64_t>((startSample + count) * stride, bytes.size());
      const uint64_t start = std::min(startSample * stride, end);
      TransformSamples<Sample>(bytes.subspan(start, end - start), buffer.IsNativeByteOrder(),
                               [gain](Sample sample) { return Scaled(sample, gain); });
    }
  });
}

// Every sample takes a byte at least, which bounds the work for a buffer that overstates its length.
uint64_t SampleCount(IAudioBuffer& buffer) {
  return std::clamp<int64_t>(buffer.GetSampleCount(), 0, std::ssize(PlaneOf(buffer, 0)));
}

// The first piece takes the start scale as it is; only the steps are held within 0 to 1.
void Step(FadeState& state, uint64_t ms) {
  if (state.elapsedMs < state.durationMs) state.gain += state.step;
  state.elapsedMs += ms;
  state.gain = state.gain > 0 ? std::min(state.gain, 1.0) : 0;
}

// Tells whether the fade is still running after this buffer, whose rate must be positive.
bool ApplyFade(FadeState& state, IAudioBuffer& buffer) {
  const uint64_t rate = buffer.GetSampleRate();
  const uint64_t samples = SampleCount(buffer);
  const uint64_t piece = rate * kPieceMs / 1000;
  uint64_t pieces = piece == 0 ? 0 : samples / piece;
  // A rest of less than half a piece is joined by the last whole one.
  if (const uint64_t odd = samples - pieces * piece; pieces > 0 && odd > 0 && odd < piece / 2) --pieces;

  for (uint64_t i = 0; i < pieces; ++i) {
    ApplyGain(buffer, i * piece, piece, state.gain);
    Step(state, kPieceMs);
  }
  if (const uint64_t rest = samples - pieces * piece; rest > 0) {
    ApplyGain(buffer, samples - rest, rest, state.gain);
    Step(state, rest * 1000 / rate);
  }
  return state.elapsedMs < state.durationMs;
}

}  // namespace

CAudioFaderEffect::CAudioFaderEffect() : CBasedAudioEffect("audio_fader") {
  BindInt("fader_start_time", "0", [this](uint32_t ms) { Change(startMs_, ms); });
  BindInt("fader_duration", "-1", [this](uint32_t ms) { Change(durationMs_, ms); });
  BindDouble("fader_start_scale", "-1.0", [this](double scale) { Change(startScale_, scale); });
  BindDouble("fader_end_scale", "-1.0", [this](double scale) { Change(endScale_, scale); });
}

// A new value restarts the fade, but not while a scale is unset: a running fade then goes on as it was.
template <class Value>
void CAudioFaderEffect::Change(Value& field, Value value) {
  if (field == value) return;
  field = value;
  if (startScale_ >= 0 && endScale_ >= 0) ResetFade();
}

void CAudioFaderEffect::ResetFade() {
  const double step = durationMs_ < kPieceMs ? 0 : (endScale_ - startScale_) / durationMs_ * kPieceMs;
  state_ = FadeState{startScale_, step, durationMs_};
}

void CAudioFaderEffect::Process(IAudioBuffer* buffer) {
  Guarded([&] {
    RequirePointer(buffer);
    const auto time = static_cast<uint32_t>(buffer->GetTime());
    if (!state_ || buffer->GetSampleRate() <= 0) return;
    if (state_->completedAt && time <= *state_->completedAt) ResetFade();  // the host went back
    if (time < startMs_ || time - startMs_ > durationMs_) return;
    if (state_->completedAt) {
      ApplyGain(*buffer, 0, SampleCount(*buffer), state_->gain);
    } else if (!ApplyFade(*state_, *buffer)) {
      state_->completedAt = time;
    }
  });
}

}  // namespace Zolvand
