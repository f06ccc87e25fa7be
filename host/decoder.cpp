#include "host/decoder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Zolvand::Host {
namespace {

// Compressed sound is right only once the decoder has seen some frames before it.
constexpr int64_t kPrerollMs = 250;

}  // namespace

Decoder::Decoder(Demuxer demuxer) : demuxer_(std::move(demuxer)) { Start(); }

void Decoder::Start() {
  const AVCodecParameters* parameters = demuxer_.Stream().codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (!codec) Check(AVERROR_DECODER_NOT_FOUND, demuxer_.Failure());
  codec_.reset(Allocated(avcodec_alloc_context3(codec)));
  Check(avcodec_parameters_to_context(codec_.get(), parameters), demuxer_.Failure());
  codec_->pkt_timebase = TimeBase();
  // Fail rather than conceal damage. Not for TIFF, whose strict decoder refuses valid files.
  if (codec->id != AV_CODEC_ID_TIFF) codec_->err_recognition = AV_EF_EXPLODE;
  Check(avcodec_open2(codec_.get(), codec, nullptr), demuxer_.Failure());
  peeked_ = false;
  nextTime_ = 0;
}

const AVFrame* Decoder::Peek() {
  if (!peeked_) peeked_ = Decode();
  return peeked_ ? frame_.get() : nullptr;
}

bool Decoder::Decode() {
  int result = 0;
  while ((result = avcodec_receive_frame(codec_.get(), frame_.get())) == AVERROR(EAGAIN)) {
    const AVPacket* packet = demuxer_.Read(*packet_) ? packet_.get() : nullptr;
    Check(avcodec_send_packet(codec_.get(), packet), demuxer_.Failure());
  }
  if (result == AVERROR_EOF) return false;
  Check(frame_->decode_error_flags ? AVERROR_INVALIDDATA : result, demuxer_.Failure());
  Stamp(*frame_);
  return true;
}

void Decoder::Stamp(AVFrame& frame) {
  frame.pts = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : nextTime_;
  if (frame.nb_samples > 0 && frame.sample_rate > 0) {
    frame.pkt_duration = av_rescale_q(frame.nb_samples, {1, frame.sample_rate}, TimeBase());
  } else if (frame.pkt_duration <= 0) {
    frame.pkt_duration = std::max<int64_t>(av_rescale_q(1, av_inv_q(demuxer_.FrameRate()), TimeBase()), 1);
  }
  nextTime_ = av_sat_add64(frame.pts, frame.pkt_duration);
}

bool Decoder::JumpBefore(int64_t ms) {
  const int64_t target = codec_->codec_type == AVMEDIA_TYPE_AUDIO ? ms - kPrerollMs : ms;
  if (target <= 0 || !demuxer_.Seek(target)) return false;
  Start();
  try {
    const AVFrame* frame = Peek();
    return frame && frame->best_effort_timestamp != AV_NOPTS_VALUE &&
           av_compare_ts(frame->pts, TimeBase(), ms, kMilliseconds) <= 0;
  } catch (const std::runtime_error&) {
    return false;  // landed between key frames; real damage shows again on the way from the start
  }
}

void Decoder::Seek(int64_t ms) {
  if (!JumpBefore(ms)) {
    demuxer_.Reopen();
    Start();
  }
  // Compared exactly: a time rounded to milliseconds could pass the frame that is still playing at `ms`.
  while (Peek() && av_compare_ts(nextTime_, TimeBase(), ms, kMilliseconds) <= 0) Pop();
}

}  // namespace Zolvand::Host
