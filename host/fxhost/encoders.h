// From frames and buffers to the streams of the output.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/imaging/converter.h"
#include "host/fxhost/muxer.h"
#include "host/sound_reader.h"

extern "C" {
#include <libavutil/audio_fifo.h>
}

namespace Zolvand::Host {

// A codec that feeds one stream: fill in Context, Open, then Send.
class Encoder {
 public:
  Encoder(Muxer& muxer, AVCodecID codec);

  AVCodecContext& Context() { return *context_; }
  AVStream& Open();
  // NULL ends the stream.
  void Send(const AVFrame* frame);

 private:
  Muxer& muxer_;
  CodecPtr context_;
  PacketPtr packet_{Allocated(av_packet_alloc())};
  AVStream* stream_ = nullptr;
};

struct VideoSetup {
  Size size;
  PixelFormat format;
  AVRational frameRate;
  AVRational timeBase;
  bool keepAlpha = false;
  const AVStream* source = nullptr;  // lends its colours, pixel shape and rotation
};

class VideoEncoder {
 public:
  VideoEncoder(Muxer& muxer, const VideoSetup& setup);

  // `time` is in the setup's time base.
  void Write(IRawVideoFrame& frame, int64_t time);
  void Finish() { encoder_.Send(nullptr); }

 private:
  Encoder encoder_;
  Converter converter_;
  bool constantRate_;
  FramePtr picture_;
  std::optional<int64_t> lastTime_;
};

class AudioEncoder {
 public:
  // `start` is the number of the first sample.
  AudioEncoder(Muxer& muxer, const AudioLayout& layout, int64_t start);

  void Write(IAudioBuffer& buffer);
  void Finish();

 private:
  void SendSamples(int32_t count);

  Encoder encoder_;
  AudioLayout coded_;
  Resampler resampler_;
  FFmpeg::Handle<AVAudioFifo, av_audio_fifo_free> queue_;  // codecs want frames of their own length
  int32_t frameSamples_ = 0;
  int64_t position_;
};

// Converts with the platform library. The result lives until the next conversion; a failure throws.
IRawVideoFrame& ConvertFrame(Converter& converter, IRawVideoFrame& frame);

}  // namespace Zolvand::Host
