/*
 * Checks the audio resampler through its public interface, from exact format conversion to the
 * refusal of impossible input. Tests fill a TestBuffer with known levels, send it through
 * Resampled and compare the copy that comes back. The layout of the target is fixed when the
 * resampler is created, while the source layout arrives with each buffer and may change between
 * calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "framework/owned.h"
#include "tests/support/test_buffer.h"
#include "zolvand/platform.h"

namespace Zolvand::Testing {
namespace {

// Describes how a format stores a level from -1 to 1: silence + fullScale * level. In U8 the level
// -1 is 0 and silence is 128.
struct Range {
  SampleFormat format;
  double silence;
  double fullScale;
};

constexpr Range kRanges[] = {{SampleFormatS8, 0, 0x1p7},   {SampleFormatU8, 0x1p7, 0x1p7},
                             {SampleFormatS16, 0, 0x1p15}, {SampleFormatU16, 0x1p15, 0x1p15},
                             {SampleFormatS32, 0, 0x1p31}, {SampleFormatU32, 0x1p31, 0x1p31},
                             {SampleFormatFloat, 0, 1},    {SampleFormatDouble, 0, 1}};

// The result is empty when the layout is refused.
Owned<IAudioResampler> ResamplerTo(const SoundLayout& to) {
  return Owned<IAudioResampler>(
      CreateAudioResampler(to.format, to.rate, to.channels, 0, 0, to.interleaved, 1, 0));
}

// The result, read by the layout that it claims to have.
TestBuffer Resampled(IAudioResampler& resampler, TestBuffer buffer) {
  // The buffer was taken by value, so the resampler works on a private copy and the caller's data
  // cannot change.
  IAudioBuffer* result = resampler.Convert(&buffer);
  if (!result) throw std::runtime_error("the resampler gave no buffer");
  TestBuffer copy({result->GetSampleFormat(), result->GetSampleRate(), result->GetChannelCount(),
                   result->IsInterleaved(), result->IsNativeByteOrder()},
                  result->GetSampleCount());
  for (int plane = 0; plane < std::ssize(copy.planes); ++plane) {
    uint32_t bytes = 0;
    const uint8_t* data = result->GetPlane(plane, &bytes);
    EXPECT_EQ(bytes, copy.planes[plane].size());
    copy.planes[plane].assign(data, data + bytes);
  }
  copy.time = result->GetTime();
  return copy;
}

// Stereo at levels that every format holds exactly.
TestBuffer Steps(const Range& range, bool interleaved, bool nativeByteOrder) {
  constexpr int kSamples = 37;
  TestBuffer buffer({range.format, 48000, 2, interleaved, nativeByteOrder}, kSamples);
  // Levels are whole multiples of 1 / 128 from -1 to 127 / 128, which fit even in 8 bits. In U8
  // the first samples are 0 on one channel and 255 on the other; a level of +1 would need 256.
  for (int index = 0; index < kSamples; ++index) {
    buffer.Set(0, index, range.silence + range.fullScale * (index * 7 - 128) / 128);
    buffer.Set(1, index, range.silence + range.fullScale * (127 - index * 3) / 128);
  }
  return buffer;
}

TEST(AudioResampler, ConvertsExactlyBetweenAllFormatsLayoutsAndByteOrders) {
  for (const Range& to : kRanges) {
    for (const bool interleaved : {true, false}) {
      const TestBuffer expected = Steps(to, interleaved, true);
      // One resampler serves all sources for a target, so it must also cope with a source layout
      // that changes from call to call.
      const auto resampler = ResamplerTo(expected.layout);
      for (const Range& from : kRanges) {
        // Bit 0 of the variant selects interleaved samples and bit 1 the native byte order; the
        // expected output is in native order throughout.
        for (const int variant : {0, 1, 2, 3}) {
          EXPECT_EQ(Resampled(*resampler, Steps(from, variant & 1, variant & 2)).planes, expected.planes)
              << from.format << " (" << variant << ") to " << to.format << " (" << interleaved << ")";
        }
      }
    }
  }
}

TEST(AudioResampler, AMonoToneKeepsItsPitchAndLevelAcrossBuffers) {
  const auto tone = [](int index, int rate) {
    return 10000 * std::sin(2 * std::numbers::pi * 440 * index / rate);
  };
  const auto resampler = ResamplerTo({SampleFormatS16, 48000, 2});
  int written = 0;
  for (int part = 0; part < 10; ++part) {
    // At 22050 Hz, 441 samples last 20 ms, which is why the time grows by 20 per part.
    TestBuffer in({SampleFormatS16, 22050, 1}, 441);
    in.time = part * 20;
    for (int index = 0; index < in.samples; ++index) in.Set(0, index, tone(part * in.samples + index, 22050));
    const TestBuffer out = Resampled(*resampler, in);
    EXPECT_EQ(out.time, in.time);
    // The first buffer is not compared, as there is nothing before it to continue from, but its
    // length still counts. Later samples are compared by their position in the whole output, so a
    // gap or a jump in phase between buffers would show.
    for (int index = 0; part > 0 && index < out.samples; ++index) {
      for (const int channel : {0, 1}) ASSERT_NEAR(out.Get(channel, index), tone(written + index, 48000), 10);
    }
    written += out.samples;
  }
  // Ten parts make 200 ms, or 9600 samples at 48000 Hz. The tolerance of 48 leaves room for
  // samples not yet given out.
  EXPECT_NEAR(written, 9600, 48);
}

TEST(AudioResampler, ADownmixIsTheMeanEvenInFloatingPoint) {
  TestBuffer in({SampleFormatFloat, 48000, 2}, 1);
  in.Set(0, 0, 1.0);
  in.Set(1, 0, 0.5);
  // The mean of 1.0 and 0.5 is 0.75; a plain sum would give 1.5.
  EXPECT_NEAR(Resampled(*ResamplerTo({SampleFormatFloat, 48000, 1}), in).Get(0, 0), 0.75, 1e-6);
}

TEST(AudioResampler, RefusesImpossibleLayoutsAndReadsOnlyWhatAPlaneHolds) {
  const auto resampler = ResamplerTo({});
  for (const SoundLayout layout : {SoundLayout{SampleFormat{5}},
                                   {SampleFormatS16, 0},
                                   {SampleFormatS16, 8000, 0},
                                   {SampleFormatS16, 8000, -1},
                                   {SampleFormatS16, 8000, 65}}) {
    EXPECT_FALSE(ResamplerTo(layout));
    TestBuffer buffer({}, 4);
    // Each layout is tried as a target and as a source. The planes keep the size of a valid
    // layout, so only the description is wrong.
    buffer.layout = layout;
    EXPECT_EQ(resampler->Convert(&buffer), nullptr);
  }
  EXPECT_EQ(resampler->Convert(nullptr), nullptr);

  TestBuffer planar({SampleFormatS16, 48000, 2, false}, 10);
  // Seven bytes hold three whole 16-bit samples, and the shortest plane limits the result to 3
  // although the buffer claims 10.
  planar.planes[1].resize(7);
  EXPECT_EQ(Resampled(*resampler, planar).samples, 3);
  planar.planes.pop_back();
  EXPECT_EQ(resampler->Convert(&planar), nullptr);
  // No samples is not an error: Resampled would throw if the result were null.
  EXPECT_EQ(Resampled(*resampler, TestBuffer({}, 0)).samples, 0);
}

}  // namespace
}  // namespace Zolvand::Testing
