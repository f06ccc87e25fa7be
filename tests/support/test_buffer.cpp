/*
 * Keeps sound as raw bytes in a chosen sample format, channel layout and byte order. Get and Set
 * both find their bytes through ByteIndex, so tests can work with plain numbers in any layout.
 */
#include "tests/support/test_buffer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace Zolvand::Testing {

TestBuffer::TestBuffer(const SoundLayout& soundLayout, int32_t samplesPerChannel)
    : layout(soundLayout), samples(samplesPerChannel) {
  // A negative channel count becomes 0 here, as it would otherwise turn into a huge size.
  const size_t channels = std::max(layout.channels, 0);
  const size_t channelBytes = static_cast<size_t>(samples) * SampleBytes(layout.format);
  // For 250 stereo samples of 16 bits this makes one plane of 1000 bytes if interleaved, otherwise
  // two of 500.
  planes.assign(layout.interleaved ? 1 : channels,
                std::vector<uint8_t>(layout.interleaved ? channels * channelBytes : channelBytes));
}

TestBuffer TestBuffer::Of(IAudioBuffer& buffer) {
  TestBuffer copy({buffer.GetSampleFormat(), buffer.GetSampleRate(), buffer.GetChannelCount(),
                   buffer.IsInterleaved(), buffer.IsNativeByteOrder()},
                  buffer.GetSampleCount());
  for (size_t i = 0; i < copy.planes.size(); ++i) {
    uint32_t bytes = 0;
    const uint8_t* plane = buffer.GetPlane(static_cast<int32_t>(i), &bytes);
    // Copies no more than either side holds, in case the buffer's sizes disagree; the rest stays
    // 0.
    if (plane) std::copy_n(plane, std::min<size_t>(bytes, copy.planes[i].size()), copy.planes[i].begin());
  }
  copy.time = buffer.GetTime();
  return copy;
}

size_t TestBuffer::ByteIndex(int32_t channel, int32_t index, size_t byte) const {
  const size_t bytes = SampleBytes(layout.format);
  const size_t sample = layout.interleaved ? static_cast<size_t>(index) * layout.channels + channel : index;
  // In interleaved 16-bit stereo, sample 3 of channel 1 is number 7 and takes bytes 14 and 15. In
  // foreign byte order its byte 0 is at 15.
  return sample * bytes + (layout.nativeByteOrder ? byte : bytes - 1 - byte);
}

double TestBuffer::Get(int32_t channel, int32_t index) const {
  double value = 0;
  WithSampleType(layout.format, [&]<class Sample>(Sample) {
    std::array<uint8_t, sizeof(Sample)> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = planes.at(PlaneIndex(channel)).at(ByteIndex(channel, index, i));
    value = std::bit_cast<Sample>(bytes);
  });
  return value;
}

void TestBuffer::Set(int32_t channel, int32_t index, double value) {
  WithSampleType(layout.format, [&]<class Sample>(Sample) {
    // The cast drops the fraction for integer formats, and `value` must lie within the range of
    // the format.
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof(Sample)>>(static_cast<Sample>(value));
    for (size_t i = 0; i < bytes.size(); ++i)
      planes.at(PlaneIndex(channel)).at(ByteIndex(channel, index, i)) = bytes[i];
  });
}

uint8_t* TestBuffer::GetPlane(int32_t plane, uint32_t* bytes) {
  if (plane < 0 || std::cmp_greater_equal(plane, planes.size())) return nullptr;
  *bytes = static_cast<uint32_t>(planes[plane].size());
  return planes[plane].data();
}

void TestBuffer::Release() {
  if (releasable_) delete this;
}

IAudioBuffer* TestBuffer::Clone() {
  if (TheRig().Fails(Call::Clone)) return nullptr;
  auto* clone = new TestBuffer(*this);
  // Without this flag Release would do nothing and the clone would leak.
  clone->releasable_ = true;
  return clone;
}

}  // namespace Zolvand::Testing
