// An audio buffer that owns its samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "zolvand/audio_buffer.h"

namespace Zolvand {

struct AudioLayout {
  SampleFormat format = SampleFormatS16;
  int32_t rate = 0;
  int32_t channels = 0;
  bool interleaved = true;

  static AudioLayout Of(IAudioBuffer& buffer);

  // A known format, and a rate and a channel count above 0.
  bool Valid() const;
  int32_t BytesPerSample() const;
  int32_t PlaneCount() const { return interleaved ? 1 : channels; }
  // The bytes that `samples` samples per channel take in each plane.
  size_t PlaneBytes(int32_t samples) const;
  bool operator==(const AudioLayout&) const = default;
};

// Its samples are in native byte order. Release ends only a clone; any other buffer is its maker's.
class SampleBuffer final : public IAudioBuffer {
 public:
  // `layout` must be valid.
  explicit SampleBuffer(const AudioLayout& layout, int32_t samples = 0);

  SampleFormat GetSampleFormat() override { return layout_.format; }
  int32_t GetSampleRate() override { return layout_.rate; }
  int32_t GetChannelCount() override { return layout_.channels; }
  bool IsInterleaved() override { return layout_.interleaved; }
  bool IsNativeByteOrder() override { return true; }
  int32_t GetSampleCount() override { return samples_; }
  uint8_t* GetPlane(int32_t plane, uint32_t* bytes) override;
  int64_t GetTime() override { return time_; }
  void Release() override;
  IAudioBuffer* Clone() override;

  const AudioLayout& Layout() const { return layout_; }
  void SetTime(int64_t ms) { time_ = ms; }
  // Shrinking keeps the first samples and the memory; after growing, all samples are undefined.
  void Resize(int32_t samples);
  std::span<uint8_t> Plane(int32_t plane);
  // A pointer to each plane, as FFmpeg takes them; valid until the next Resize.
  uint8_t** Planes();

 private:
  AudioLayout layout_;
  int32_t samples_ = 0;
  int64_t time_ = 0;
  bool isClone_ = false;
  size_t planeStride_ = 0;
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t*> planes_;
};

}  // namespace Zolvand
