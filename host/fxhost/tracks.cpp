/*
 * Brings one stream from input to output in pieces: pictures and sound are decoded, run through
 * the effect if there is one and encoded, while a copied stream passes packet by packet. NextMs
 * tells when the next piece is due and gives nothing once the input or the limit is used up. Step
 * handles that piece, so it may be called only after NextMs has given a time. The limits differ in
 * unit: frames for pictures, samples for sound, milliseconds for copied packets.
 */
#include "host/fxhost/tracks.h"

#include <algorithm>
#include <utility>

namespace Zolvand::Host {

VideoTrack::VideoTrack(std::unique_ptr<VideoReader> reader, const VideoSetup& setup, Effect* effect,
                       Muxer& muxer, int64_t frameLimit)
    : reader_(std::move(reader)),
      effect_(effect),
      encoder_(muxer, setup),
      lastFrameOnly_(muxer.Kind().IsStill()),
      framesLeft_(frameLimit) {
  converter_.To(setup.format, setup.size);
}

std::optional<int64_t> VideoTrack::NextMs() {
  const std::optional<int64_t> time = framesLeft_ > 0 ? reader_->NextTime() : std::nullopt;
  return time ? std::optional(ToMs(*time, reader_->TimeBase())) : std::nullopt;
}

// The time is taken first, because Read moves the reader on to the next frame.
void VideoTrack::Step() {
  const int64_t time = reader_->NextTime().value();
  IRawVideoFrame& frame = ConvertFrame(converter_, reader_->Read());
  if (effect_) effect_->Process(frame);
  --framesLeft_;
  // For a still, the effect sees each frame but only the last is written. The count must drop
  // before NextMs is asked: with a limit of 1 it would otherwise report a second frame and nothing
  // would be written.
  if (!lastFrameOnly_ || !NextMs()) encoder_.Write(frame, time);
}

// Positions start at the reader's first sample, so sound that begins late keeps its offset. The
// limit becomes samples, 500 ms at 48000 Hz being 24000, but kNoLimit is a marker and is not
// rescaled. Without a reader only the limit ends the track.
AudioTrack::AudioTrack(std::unique_ptr<SoundReader> reader, Effect* effect, Muxer& muxer, int64_t limitMs)
    : reader_(std::move(reader)),
      layout_(reader_ ? reader_->Layout() : kSilenceLayout),
      position_(reader_ ? reader_->NextSample().value() : 0),
      limit_(limitMs == kNoLimit ? kNoLimit : av_rescale_q(limitMs, kMilliseconds, {1, layout_.rate})),
      effect_(effect),
      encoder_(muxer, layout_, position_) {}

int64_t AudioTrack::DurationMs() const {
  return reader_ ? reader_->DurationMs() : ToMs(limit_, {1, layout_.rate});
}

std::optional<int64_t> AudioTrack::NextMs() {
  if (position_ >= limit_ || (reader_ && !reader_->NextSample())) return std::nullopt;
  return ToMs(position_, {1, layout_.rate});
}

SampleBuffer& AudioTrack::NextSilence() {
  silence_.Resize(layout_.rate / kDefaultFrameRate.num);
  std::ranges::fill(silence_.Plane(0), 0);
  silence_.SetTime(NextMs().value());
  return silence_;
}

void AudioTrack::Step() {
  SampleBuffer& buffer = reader_ ? reader_->Read() : NextSilence();
  // Cuts the last buffer at the limit: at position 47000 with a limit of 48000, a buffer of 2000
  // samples keeps 1000.
  if (position_ + buffer.GetSampleCount() > limit_) buffer.Resize(static_cast<int32_t>(limit_ - position_));
  if (buffer.GetSampleCount() == 0) return;
  position_ += buffer.GetSampleCount();
  if (effect_) effect_->Process(buffer);
  encoder_.Write(buffer);
}

// Reads one packet ahead, since NextMs only looks at the packet in hand.
CopiedTrack::CopiedTrack(Demuxer demuxer, Muxer& muxer, int64_t limitMs)
    : demuxer_(std::move(demuxer)),
      muxer_(muxer),
      stream_(muxer.AddStream()),
      limitMs_(limitMs),
      hasPacket_(demuxer_.Read(*packet_)) {
  const AVStream& source = demuxer_.Stream();
  Check(avcodec_parameters_copy(stream_.codecpar, source.codecpar), muxer.Failure());
  stream_.codecpar->codec_tag = 0;  // tags differ between containers
  stream_.time_base = source.time_base;
  stream_.avg_frame_rate = source.avg_frame_rate;
  stream_.sample_aspect_ratio = source.sample_aspect_ratio;
  CopyRotation(stream_, source);
}

std::optional<int64_t> CopiedTrack::NextMs() {
  if (!hasPacket_) return std::nullopt;
  // Decoding times do not go back within a stream, unlike display times, so the first one at the
  // limit can end the track. A packet without one counts as 0.
  const int64_t ms = packet_->dts == AV_NOPTS_VALUE ? 0 : ToMs(packet_->dts, demuxer_.Stream().time_base);
  return ms < limitMs_ ? std::optional(ms) : std::nullopt;
}

void CopiedTrack::Step() {
  if (packet_->flags & AV_PKT_FLAG_CORRUPT) Check(AVERROR_INVALIDDATA, demuxer_.Failure());
  muxer_.Write(*packet_, demuxer_.Stream().time_base, stream_);
  hasPacket_ = demuxer_.Read(*packet_);
}

}  // namespace Zolvand::Host
