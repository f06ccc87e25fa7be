/*
 * Decodes a file's sound and delivers it as interleaved 16-bit buffers. The first frame fixes rate
 * and channel count, and later frames coded otherwise are converted to them. Read copies the
 * waiting frame without the samples a seek has to skip, pops it and converts the copy. The
 * position starts at the first frame's time and then grows by the samples delivered, until Seek
 * sets it anew.
 */
#include "host/sound_reader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Zolvand::Host {
namespace {

AudioLayout LayoutOf(const AVFrame& frame, const Demuxer& input) {
  const auto coding = static_cast<AVSampleFormat>(frame.format);
  const AudioLayout layout{FFmpeg::FromAVSampleFormat(coding).value_or(SampleFormat{}), frame.sample_rate,
                           frame.ch_layout.nb_channels, !av_sample_fmt_is_planar(coding)};
  if (!layout.Valid()) throw std::runtime_error(input.Failure() + ": unsupported sample format");
  return layout;
}

AudioLayout DeliveredLayout(Decoder& decoder) {
  const AVFrame* first = decoder.Peek();
  if (!first) throw std::runtime_error(decoder.Input().Failure() + ": its sound is empty");
  const AudioLayout coded = LayoutOf(*first, decoder.Input());
  return {SampleFormatS16, coded.rate, coded.channels, true};
}

}  // namespace

Resampler::Resampler(const AudioLayout& layout)
    : resampler_(CreateAudioResampler(layout.format, layout.rate, layout.channels, 0, 0, layout.interleaved,
                                      1, 0)) {}

IAudioBuffer& Resampler::Convert(IAudioBuffer& buffer) {
  IAudioBuffer* converted = resampler_ ? resampler_->Convert(&buffer) : nullptr;
  if (!converted) throw std::runtime_error("cannot convert the sound");
  return *converted;
}

// The order of the members counts: the layout comes from the decoder's first frame, and the
// resampler, the buffer and StartOf need the layout.
SoundReader::SoundReader(Demuxer demuxer)
    : decoder_(std::move(demuxer)),
      layout_(DeliveredLayout(decoder_)),
      resampler_(layout_),
      buffer_(layout_),
      position_(StartOf(*decoder_.Peek())) {}

int64_t SoundReader::StartOf(const AVFrame& frame) const {
  return av_rescale_q(frame.pts, decoder_.TimeBase(), {1, layout_.rate});
}

std::optional<int64_t> SoundReader::NextSample() {
  return decoder_.Peek() ? std::optional(position_) : std::nullopt;
}

SampleBuffer& SoundReader::Read() {
  const AVFrame& frame = *decoder_.Peek();
  const AudioLayout coded = LayoutOf(frame, decoder_.Input());
  // Rebuilt only when the coding changes in mid-stream.
  if (!decoded_ || decoded_->Layout() != coded) decoded_.emplace(coded);
  // Fetching the count also clears it, so only the first frame after a seek is shortened.
  const auto skipped =
      static_cast<int32_t>(std::min<int64_t>(std::exchange(samplesToSkip_, 0), frame.nb_samples));
  decoded_->Resize(frame.nb_samples - skipped);
  av_samples_copy(decoded_->Planes(), frame.extended_data, 0, skipped, decoded_->GetSampleCount(),
                  coded.channels, static_cast<AVSampleFormat>(frame.format));
  // The frame belongs to the decoder, so it is popped only after its samples are copied.
  decoder_.Pop();

  IAudioBuffer& converted = resampler_.Convert(*decoded_);
  uint32_t bytes = 0;
  buffer_.Resize(converted.GetSampleCount());
  std::copy_n(converted.GetPlane(0, &bytes), buffer_.Plane(0).size(), buffer_.Plane(0).begin());
  buffer_.SetTime(ToMs(position_, {1, layout_.rate}));
  position_ += buffer_.GetSampleCount();
  return buffer_;
}

void SoundReader::Seek(int64_t ms) {
  decoder_.Seek(ms);
  const AVFrame* next = decoder_.Peek();
  if (!next) return;
  // The sample that is playing at `ms`.
  position_ = std::max(StartOf(*next), av_rescale_q_rnd(ms, kMilliseconds, {1, layout_.rate}, AV_ROUND_DOWN));
  // At 48000 Hz, a seek to 1010 ms that lands on a frame at 1000 ms gives position 48480 and 480
  // samples to skip, which leaves 544 of a frame of 1024. If the frame starts after the wanted
  // time, its start is the position and nothing is skipped.
  samplesToSkip_ = position_ - StartOf(*next);
}

}  // namespace Zolvand::Host
