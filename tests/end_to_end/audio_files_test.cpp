// The audio effects on real files.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "tests/end_to_end/workshop.h"

namespace Zolvand::Host {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;

class AudioFiles : public Workshop {
 protected:
  void SetUp() override {
    Workshop::SetUp();
    Shell("ffmpeg -f lavfi -i 'aevalsrc=sin(t*t*900)*0.9|cos(t*700)/4:d=2:s=48000' in.wav");
    input_ = Levels("in.wav");
    ASSERT_EQ(input_.size(), 2u * kRate * kChannels);
  }

  static std::vector<int16_t> Levels(const std::string& name) {
    const std::string bytes = Samples(name);
    std::vector<int16_t> levels(bytes.size() / sizeof(int16_t));
    std::memcpy(levels.data(), bytes.data(), levels.size() * sizeof(int16_t));
    return levels;
  }

  // Runs the effect, and expects each sample within `tolerance` of `expected(its input, its number)`.
  template <class Expected>
  void Expect(const std::string& effect, double tolerance, Expected expected) {
    Shell("fxhost " + effect + " -i in.wav -o out.wav");
    const std::vector<int16_t> output = Levels("out.wav");
    ASSERT_EQ(output.size(), input_.size()) << effect;
    for (int i = 0; i < std::ssize(output); ++i) {
      ASSERT_NEAR(output[i], expected(input_[i], i / kChannels), tolerance) << effect << ", value " << i;
    }
  }

  std::vector<int16_t> input_;
};

TEST_F(AudioFiles, VolumeRoundsDownAndSaturates) {
  Expect("audio_volume audio_volume=33", 0, [](int level, int) { return std::floor(level * 84 / 256.0); });
  Expect("audio_volume audio_volume=200", 0,
         [](int level, int) { return std::clamp(level * 2, -32768, 32767); });
}

// This file is read in buffers of 1024 samples: three pieces of 240 that count 5 ms each, and one of 304 that
// counts 6. The window opens with buffer 24, at 512 ms, and closes after buffer 70, at 1493 ms. A gain
// that is summed step by step may miss the exact one, and so a sample by 1.
TEST_F(AudioFiles, FaderStepsThroughItsWindowAndLeavesTheRest) {
  Expect("audio_fader fader_start_time=500 fader_duration=1000 fader_start_scale=1 fader_end_scale=0", 1,
         [](int level, int sample) {
           const int buffer = sample / 1024;
           if (buffer < 24 || buffer > 70) return level;
           const int steps = (buffer - 24) * 4 + std::min(sample % 1024 / 240, 3);
           return level * (200 - steps) / 200;
         });
}

TEST_F(AudioFiles, ReplacementEndsInSilenceOrLoopsWithoutAGap) {
  Shell("ffmpeg -f lavfi -i 'aevalsrc=sin(t*5000)/2:d=0.7:s=48000' -sample_fmt s16 mono.flac");
  const std::vector<int16_t> mono = Levels("mono.flac");
  const std::string effect = "audio_replace audio_replace_path=mono.flac";
  Expect(effect, 0, [&](int, int sample) { return sample < std::ssize(mono) ? mono[sample] : 0; });
  Expect(effect + " audio_replace_loop=1", 0, [&](int, int sample) { return mono[sample % mono.size()]; });
}

TEST_F(AudioFiles, ReplacementAtAnotherRateKeepsItsPitchAndLevel) {
  // A cosine is its own mirror image, which is what a resampler assumes before the first sample.
  Shell("ffmpeg -f lavfi -i 'aevalsrc=cos(2*PI*440*t)/2:d=1:s=44100' tone.wav");
  Expect("audio_replace audio_replace_path=tone.wav audio_replace_loop=1", 8,
         [](int, int sample) { return 16384 * std::cos(2 * std::numbers::pi * 440 * sample / kRate); });
}

TEST_F(AudioFiles, ReplacementByAFileWithoutSoundFails) {
  for (const std::string name : {"mute.png", "mute.y4m"}) {
    MakeClip(name, "-frames:v 1");
    const Outcome outcome = Try("fxhost audio_replace audio_replace_path=" + name + " -i in.wav -o out.wav");
    EXPECT_NE(outcome.status, 0);
    EXPECT_THAT(outcome.errors, testing::HasSubstr(name + " has no sound"));
  }
}

TEST_F(AudioFiles, AWavFileThatIsCutShortFailsButOneOfUnknownLengthPlays) {
  Shell("head -c -4000 in.wav >cut.wav; ffmpeg -i in.wav -f wav - >piped.wav");
  EXPECT_THAT(Try("fxhost audio_volume -i cut.wav -o out.wav").errors, testing::HasSubstr("cut short"));
  Shell("fxhost audio_volume -i piped.wav -o out.wav");
  EXPECT_TRUE(Levels("out.wav") == input_);
}

}  // namespace
}  // namespace Zolvand::Host
