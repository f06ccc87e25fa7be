// A host's audio buffer for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/sample_types.h"
#include "tests/support/rig.h"
#include "zolvand/audio_buffer.h"

namespace Zolvand::Testing {

struct SoundLayout {
  SampleFormat format = SampleFormatS16;
  int32_t rate = 48000;
  int32_t channels = 2;
  bool interleaved = true;
  bool nativeByteOrder = true;
};

// The fields are open, so that a test can make them disagree. Only clones delete themselves on Release.
class TestBuffer final : public IAudioBuffer {
 public:
  // All bytes 0.
  TestBuffer(const SoundLayout& soundLayout, int32_t samplesPerChannel);

  // A copy of any buffer, which ignores Release.
  static TestBuffer Of(IAudioBuffer& buffer);

  // A sample as the number that it is stored as.
  double Get(int32_t channel, int32_t index) const;
  void Set(int32_t channel, int32_t index, double value);

  SampleFormat GetSampleFormat() override { return layout.format; }
  int32_t GetSampleRate() override { return layout.rate; }
  int32_t GetChannelCount() override { return layout.channels; }
  bool IsInterleaved() override { return layout.interleaved; }
  bool IsNativeByteOrder() override { return layout.nativeByteOrder; }
  int32_t GetSampleCount() override { return samples; }
  uint8_t* GetPlane(int32_t plane, uint32_t* bytes) override;
  int64_t GetTime() override { return time; }
  void Release() override;
  IAudioBuffer* Clone() override;

  SoundLayout layout;
  int32_t samples;
  int64_t time = 0;
  std::vector<std::vector<uint8_t>> planes;

 private:
  size_t PlaneIndex(int32_t channel) const { return layout.interleaved ? 0 : channel; }
  size_t ByteIndex(int32_t channel, int32_t index, size_t byte) const;

  bool releasable_ = false;
  Tracked tracked_;
};

}  // namespace Zolvand::Testing
