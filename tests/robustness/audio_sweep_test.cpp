/*
 * Plays extreme, contradictory and oddly timed sample buffers through the audio effects. Most
 * cases hand their buffers to Play, which overwrites the samples, stamps a time and picks one of
 * two entry points. Those choices hang on a counter that outlives the single effect, so the order
 * of the calls decides what a buffer holds. The effects' output is not compared with anything.
 */
#include <limits>

#include "framework/arithmetic.h"
#include "tests/robustness/sweep.h"

namespace Zolvand::Testing {
namespace {

class AudioSweep : public Sweep {
 protected:
  // The bytes make extreme integers, and floats that are huge or not numbers.
  void Play(IAudioProc& effect, TestBuffer buffer) {
    // Goes by the vectors' real sizes and not by the sample or channel count, so a buffer whose
    // header lies is still filled within its bounds. Read as 16-bit integers the patterns are -1
    // and 32639; as floats, a NaN and about 3.4e38.
    for (std::vector<uint8_t>& plane : buffer.planes)
      std::ranges::fill(plane, played_ % 2 == 0 ? 0xFF : 0x7F);
    buffer.time = played_ % 7 * 20;
    // Every third call takes ProcessBuffer: from 2 the counter goes to 3, and 3 % 3 is 0. The cast
    // makes both arms void, as the conditional operator demands.
    ++played_ % 3 == 0 ? static_cast<void>(effect.ProcessBuffer(&buffer)) : effect.ProcessInPlace(&buffer);
  }

  void PlayEachFormat(IAudioProc& effect) {
    for (int32_t code = -1; code <= 11; ++code)
      Play(effect, {{SampleFormat{code}, 8000, 2, code % 2 != 0}, 90});
  }

  int64_t played_ = 0;
};

TEST_P(AudioSweep, EveryLayout) {
  const auto effect = Audio(GetParam(), example_);
  for (int32_t code = 0; code <= 11; ++code) {
    for (const int32_t rate : {-1, 0, 1, 199, 200, 44100, kInt32Max}) {
      for (const int32_t channels : {-1, 0, 1, 3}) {
        for (const int32_t samples : {0, 1, 250}) {
          Play(*effect, {{SampleFormat{code}, rate, channels, true, played_ % 5 != 0}, samples});
          Play(*effect, {{SampleFormat{code}, rate, channels, false, played_ % 5 != 0}, samples});
        }
      }
    }
  }
}

TEST_P(AudioSweep, InconsistentBuffers) {
  const std::function<void(TestBuffer&)> flaws[] = {
      [](TestBuffer& buffer) { buffer.samples = kInt32Max; },
      [](TestBuffer& buffer) { buffer.samples = -1; },
      [](TestBuffer& buffer) { buffer.layout.channels = 9; },
      [](TestBuffer& buffer) { buffer.layout.channels = kInt32Max; },
      [](TestBuffer& buffer) { buffer.planes.pop_back(); },
      [](TestBuffer& buffer) { buffer.planes.front() = std::vector<uint8_t>(3); },
      [](TestBuffer& buffer) { buffer.planes.back() = std::vector<uint8_t>(3); },
  };
  for (const SampleFormat format : {SampleFormatS16, SampleFormatU32, SampleFormatDouble}) {
    for (const bool interleaved : {true, false}) {
      for (const auto& flaw : flaws) {
        TestBuffer buffer({format, 200, 2, interleaved, false}, 30);
        flaw(buffer);
        Play(*Audio(GetParam(), example_), buffer);
      }
    }
  }
}

TEST_P(AudioSweep, HostileProperties) {
  for (const auto& [name, value] : HostileSettings(*Audio(GetParam(), example_))) {
    SCOPED_TRACE(name + "=" + value);
    const auto effect = Audio(GetParam(), example_);
    // The first round sets the value before the effect has seen a buffer, the second after it has
    // run.
    for (int round = 0; round < 2; ++round) {
      Try(*effect, name, value);
      PlayEachFormat(*effect);
    }
  }
}

TEST_P(AudioSweep, AwkwardSources) {
  for (const std::optional<Media>& media : AwkwardMedia()) {
    Serve(media);
    const auto effect = Audio(GetParam(), example_);
    for (const int64_t time :
         {int64_t{0}, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
      effect->Seek(time);
      PlayEachFormat(*effect);
    }
  }
}

TEST_P(AudioSweep, EachCallFails) {
  FailEachCall([&] {
    // Makes each run repeat the same calls, so that a call's number means the same call in the
    // counting run and in the failing one.
    played_ = 0;
    const auto effect = Audio(GetParam(), example_);
    for (int i = 0; i < 3; ++i) Play(*effect, {{.interleaved = false}, 600});
    effect->Seek(0);
  });
}

INSTANTIATE_TEST_SUITE_P(Effects, AudioSweep, testing::ValuesIn(AudioEffectNames()), EffectAsTestName);

}  // namespace
}  // namespace Zolvand::Testing
