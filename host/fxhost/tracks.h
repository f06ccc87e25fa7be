// The ways in which one stream gets from the input to the output, a piece at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/fxhost/effect.h"
#include "host/fxhost/encoders.h"
#include "host/video_reader.h"

namespace Zolvand::Host {

inline constexpr int64_t kNoLimit = INT64_MAX;

class Track {
 public:
  virtual ~Track() = default;

  // How long it is expected to run; 0 when that is not known.
  virtual int64_t DurationMs() const = 0;
  // The time of the next piece; nothing at the end.
  virtual std::optional<int64_t> NextMs() = 0;
  virtual void Step() = 0;
  virtual void Finish() = 0;
};

// `effect` may be NULL, here and below.
class VideoTrack final : public Track {
 public:
  VideoTrack(std::unique_ptr<VideoReader> reader, const VideoSetup& setup, Effect* effect, Muxer& muxer,
             int64_t frameLimit);

  int64_t DurationMs() const override { return reader_->DurationMs(); }
  std::optional<int64_t> NextMs() override;
  void Step() override;
  void Finish() override { encoder_.Finish(); }

 private:
  std::unique_ptr<VideoReader> reader_;
  Converter converter_;
  Effect* effect_;
  VideoEncoder encoder_;
  bool lastFrameOnly_;
  int64_t framesLeft_;
};

// Without a reader it plays silence up to the limit.
class AudioTrack final : public Track {
 public:
  AudioTrack(std::unique_ptr<SoundReader> reader, Effect* effect, Muxer& muxer, int64_t limitMs);

  int64_t DurationMs() const override;
  std::optional<int64_t> NextMs() override;
  void Step() override;
  void Finish() override { encoder_.Finish(); }

 private:
  static constexpr AudioLayout kSilenceLayout{SampleFormatS16, 48000, 2, true};

  SampleBuffer& NextSilence();

  std::unique_ptr<SoundReader> reader_;
  SampleBuffer silence_{kSilenceLayout};
  AudioLayout layout_;
  int64_t position_;  // in samples, like the limit
  int64_t limit_;
  Effect* effect_;
  AudioEncoder encoder_;
};

// Moves a stream's packets across as they are.
class CopiedTrack final : public Track {
 public:
  CopiedTrack(Demuxer demuxer, Muxer& muxer, int64_t limitMs);

  int64_t DurationMs() const override { return demuxer_.DurationMs(); }
  std::optional<int64_t> NextMs() override;
  void Step() override;
  void Finish() override {}

 private:
  Demuxer demuxer_;
  Muxer& muxer_;
  AVStream& stream_;
  int64_t limitMs_;
  PacketPtr packet_{Allocated(av_packet_alloc())};
  bool hasPacket_;
};

}  // namespace Zolvand::Host
