/*
 * Holds audio samples in one block of memory split into planes: one for interleaved sound,
 * otherwise one for each channel. Resize sets the distance between planes and the sample count,
 * and Plane, GetPlane and Planes work out their addresses from these. Growing may move the block,
 * so pointers taken before it must be fetched again.
 */
#include "platform/sample_buffer.h"

#include <algorithm>
#include <limits>
#include <new>

#include "framework/sample_types.h"

namespace Zolvand {

AudioLayout AudioLayout::Of(IAudioBuffer& buffer) {
  return {buffer.GetSampleFormat(), buffer.GetSampleRate(), buffer.GetChannelCount(), buffer.IsInterleaved()};
}

bool AudioLayout::Valid() const { return BytesPerSample() > 0 && rate > 0 && channels > 0; }

int32_t AudioLayout::BytesPerSample() const { return SampleBytes(format); }

size_t AudioLayout::PlaneBytes(int32_t samples) const {
  return static_cast<size_t>(samples) * BytesPerSample() * (interleaved ? channels : 1);
}

SampleBuffer::SampleBuffer(const AudioLayout& layout, int32_t samples) : layout_(layout) { Resize(samples); }

uint8_t* SampleBuffer::GetPlane(int32_t plane, uint32_t* bytes) {
  if (plane < 0 || plane >= layout_.PlaneCount()) return nullptr;
  const std::span<uint8_t> data = Plane(plane);
  if (bytes) *bytes = static_cast<uint32_t>(data.size());
  return data.data();
}

void SampleBuffer::Release() {
  if (isClone_) delete this;
}

IAudioBuffer* SampleBuffer::Clone() try {
  auto* clone = new SampleBuffer(*this);
  clone->isClone_ = true;
  return clone;
} catch (const std::bad_alloc&) {
  return nullptr;
}

void SampleBuffer::Resize(int32_t samples) {
  // The sign is tested first, because PlaneBytes would turn a negative count into a huge size_t.
  // The upper bound lets GetPlane report a plane's size in 32 bits without loss.
  if (samples < 0 || layout_.PlaneBytes(samples) > std::numeric_limits<int32_t>::max()) {
    throw std::bad_alloc();
  }
  // Even an empty buffer has planes to point to.
  const size_t stride = std::max(planeStride_, layout_.PlaneBytes(std::max(samples, 1)));
  // The stride never shrinks, so going from 1024 samples to 512 leaves the second plane where it
  // was.
  bytes_.resize(stride * layout_.PlaneCount());
  planeStride_ = stride;
  samples_ = samples;
}

std::span<uint8_t> SampleBuffer::Plane(int32_t plane) {
  return std::span(bytes_).subspan(plane * planeStride_, layout_.PlaneBytes(samples_));
}

uint8_t** SampleBuffer::Planes() {
  planes_.resize(layout_.PlaneCount());
  for (int32_t plane = 0; plane < layout_.PlaneCount(); ++plane) planes_[plane] = Plane(plane).data();
  return planes_.data();
}

}  // namespace Zolvand
