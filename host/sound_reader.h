#pragma once

#include <cstdint>
#include <optional>

#include "framework/owned.h"
#include "host/decoder.h"
#include "platform/sample_buffer.h"
#include "zolvand/platform.h"

namespace Zolvand::Host {

// Converts buffers of any layout to one. Failures throw std::runtime_error.
class Resampler {
 public:
  explicit Resampler(const AudioLayout& layout);

  // The result lives until the next conversion.
  IAudioBuffer& Convert(IAudioBuffer& buffer);

 private:
  Owned<IAudioResampler> resampler_;
};

// A file's sound at its own rate and channel count, as interleaved 16-bit samples, which every audio effect
// handles.
class SoundReader {
 public:
  explicit SoundReader(Demuxer demuxer);

  const AudioLayout& Layout() const { return layout_; }
  int64_t DurationMs() const { return decoder_.Input().DurationMs(); }

  // The number of the next buffer's first sample; nothing at the end.
  std::optional<int64_t> NextSample();
  // Not at the end. The caller may change the buffer, which lives until the next read.
  SampleBuffer& Read();
  // Makes the sample at `ms` the next one.
  void Seek(int64_t ms);

 private:
  int64_t StartOf(const AVFrame& frame) const;

  Decoder decoder_;
  AudioLayout layout_;
  Resampler resampler_;
  std::optional<SampleBuffer> decoded_;
  SampleBuffer buffer_;
  // Counted rather than taken from the frames, whose times may be rounded to milliseconds.
  int64_t position_ = 0;
  int64_t samplesToSkip_ = 0;
};

}  // namespace Zolvand::Host
