/*
 * Encodes processed frames and sound buffers and passes the packets to the muxer. VideoEncoder and
 * AudioEncoder each fill in the codec context of an Encoder in their constructor and then open it,
 * which adds the output stream, so both must be built before the muxer writes its header. Write
 * converts its input to what the codec takes and sends it. Finish flushes what the codec still
 * holds, so it must come before the muxer's trailer.
 */
#include "host/fxhost/encoders.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/imaging/frame_views.h"
#include "platform/padded_picture.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace Zolvand::Host {
namespace {

constexpr char kH264Quality[] = "18";  // a constant rate factor at which losses are hard to see
constexpr char kH264Speed[] = "veryfast";
// Stereo gets 192000 bits per second.
constexpr int64_t kBitRatePerChannel = 96000;
// Used when the codec reports a frame size of 0, as PCM does because it takes any length.
constexpr int32_t kDefaultFrameSamples = 4096;

// A 640x360 H.264 clip is stored as 4:2:0 and a 641x360 one as 4:4:4. Other video keeps its format
// if it is one of those listed below, and becomes 4:2:0 if not, as BGRA frames do in a .y4m.
PixelFormat StoredFormat(const OutputKind& kind, const VideoSetup& setup) {
  if (kind.IsStill()) return setup.keepAlpha ? PixelFormatRGBA : PixelFormatRGB24;
  if (kind.video == AV_CODEC_ID_H264) {
    // H.264 has no odd sizes in 4:2:0.
    return setup.size.width % 2 || setup.size.height % 2 ? PixelFormatYUV444P : PixelFormatYUV420P;
  }
  const bool storable = setup.format == PixelFormatYUV422P || setup.format == PixelFormatYUV444P ||
                        setup.format == PixelFormatYUV411P;
  return storable ? setup.format : PixelFormatYUV420P;
}

// Without a YUV source the defaults stand. The range stays limited even when the rest is copied.
void DescribeColors(AVCodecContext& context, const AVStream* source) {
  context.color_range = AVCOL_RANGE_MPEG;
  context.colorspace = AVCOL_SPC_SMPTE170M;
  if (!source) return;
  // A YUV clip's samples went through unconverted, so they still mean what they did.
  const AVCodecParameters& input = *source->codecpar;
  const AVPixFmtDescriptor* coding = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(input.format));
  if (!coding || coding->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) return;
  context.colorspace = input.color_space;
  context.color_primaries = input.color_primaries;
  context.color_trc = input.color_trc;
  context.chroma_sample_location = input.chroma_location;
}

// Unknown once the picture has been stretched to another size.
AVRational PixelShape(const VideoSetup& setup) {
  const AVStream* stream = setup.source;
  // 0/1 is FFmpeg's unknown ratio. A 720x576 clip resized to 1024x576 gets it.
  if (!stream || setup.size != Size{stream->codecpar->width, stream->codecpar->height}) return {0, 1};
  // A numerator of 0 means that the container gives no ratio; the codec's own then counts.
  return stream->sample_aspect_ratio.num ? stream->sample_aspect_ratio
                                         : stream->codecpar->sample_aspect_ratio;
}

// FFmpeg's chroma planes round up where ours round down; the last column and row are repeated.
void CopyToPicture(AVFrame& picture, IRawVideoFrame& frame) {
  const auto format = static_cast<AVPixelFormat>(picture.format);
  for (int32_t index = 0; index < frame.GetPlaneCount(); ++index) {
    // A 4:2:0 picture 5 rows high has 3 chroma rows here, against 2 in the frame.
    const int32_t rows =
        AV_CEIL_RSHIFT(picture.height, index > 0 ? av_pix_fmt_desc_get(format)->log2_chroma_h : 0);
    // The bytes that hold pixels; the picture's linesize may include padding and serves as the
    // stride.
    const int32_t bytes = av_image_get_linesize(format, picture.width, index);
    Platform::CopyExtended({picture.data[index], bytes, rows, picture.linesize[index]}, PlaneOf(frame, index),
                           1);
  }
}

// Takes the codec's first sample format and the offered rate nearest to the sound's: from 48000
// and 44100, a rate of 47000 gets 48000. On a tie the rate listed first stays, and without a list
// the rate is kept.
AudioLayout CodedLayout(const AVCodec& codec, const AudioLayout& layout) {
  const AVSampleFormat coding = codec.sample_fmts[0];
  int32_t rate = codec.supported_samplerates ? codec.supported_samplerates[0] : layout.rate;
  for (const int* offered = codec.supported_samplerates; offered && *offered; ++offered) {
    if (std::abs(*offered - layout.rate) < std::abs(rate - layout.rate)) rate = *offered;
  }
  return {FFmpeg::FromAVSampleFormat(coding).value(), rate, layout.channels,
          !av_sample_fmt_is_planar(coding)};
}

}  // namespace

IRawVideoFrame& ConvertFrame(Converter& converter, IRawVideoFrame& frame) {
  IRawVideoFrame* converted = converter.Convert(&frame);
  if (!converted) throw std::runtime_error("cannot convert the frames to that format and size");
  return *converted;
}

Encoder::Encoder(Muxer& muxer, AVCodecID codec) : muxer_(muxer) {
  const AVCodec* encoder = avcodec_find_encoder(codec);
  // The lookup reports failure just by null, so the error code is supplied here.
  if (!encoder) Check(AVERROR_ENCODER_NOT_FOUND, muxer.Failure());
  context_.reset(Allocated(avcodec_alloc_context3(encoder)));
  // Such containers store the codec's headers once, in their own header. The encoder must know
  // this before it is opened.
  if (muxer.WantsGlobalHeaders()) context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

AVStream& Encoder::Open() {
  Check(avcodec_open2(context_.get(), nullptr, nullptr),
        muxer_.Failure() + ": cannot start the " + context_->codec->name + " encoder");
  stream_ = &muxer_.AddStream();
  // Copied after opening, because the encoder may fill in its headers only then.
  Check(avcodec_parameters_from_context(stream_->codecpar, context_.get()), muxer_.Failure());
  // Just a hint: the muxer may choose another unit when it writes its header, so Send passes the
  // codec's unit along with the packet.
  stream_->time_base = context_->time_base;
  return *stream_;
}

// One frame can yield no packet or several, so the encoder is emptied after each send. EAGAIN
// means that it wants more input, EOF that the flush is complete.
void Encoder::Send(const AVFrame* frame) {
  Check(avcodec_send_frame(context_.get(), frame), muxer_.Failure());
  for (;;) {
    const int result = avcodec_receive_packet(context_.get(), packet_.get());
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
    Check(result, muxer_.Failure());
    // At 25 frames a second and a time base of 1/12800, a frame lasts 512 units.
    if (context_->codec_type == AVMEDIA_TYPE_VIDEO) {
      // Without a duration the last frame would not count towards the clip's length.
      packet_->duration = av_rescale_q(1, av_inv_q(context_->framerate), context_->time_base);
    }
    muxer_.Write(*packet_, context_->time_base, *stream_);
  }
}

VideoEncoder::VideoEncoder(Muxer& muxer, const VideoSetup& setup)
    : encoder_(muxer, muxer.Kind().video), constantRate_(muxer.Kind().video != AV_CODEC_ID_H264) {
  const PixelFormat format = StoredFormat(muxer.Kind(), setup);
  converter_.To(format);
  AVCodecContext& context = encoder_.Context();
  context.width = setup.size.width;
  context.height = setup.size.height;
  context.pix_fmt = FFmpeg::ToAVPixelFormat(format);
  context.sample_aspect_ratio = PixelShape(setup);
  context.framerate = setup.frameRate;
  // At a constant rate one tick is one frame, such as 1/25 s. H.264 keeps the setup's unit, so
  // uneven frame times survive.
  context.time_base = constantRate_ ? av_inv_q(setup.frameRate) : setup.timeBase;
  if (!muxer.Kind().IsStill()) DescribeColors(context, setup.source);
  if (context.codec_id == AV_CODEC_ID_H264) {
    av_opt_set(context.priv_data, "crf", kH264Quality, 0);
    av_opt_set(context.priv_data, "preset", kH264Speed, 0);
  }
  picture_ = AllocatePicture(context.pix_fmt, context.width, context.height);

  AVStream& stream = encoder_.Open();
  stream.avg_frame_rate = setup.frameRate;
  stream.sample_aspect_ratio = context.sample_aspect_ratio;
  if (setup.source) CopyRotation(stream, *setup.source);
}

void VideoEncoder::Write(IRawVideoFrame& frame, int64_t time) {
  // The encoder may still refer to the previous picture; this then provides a new buffer instead
  // of overwriting that one.
  Check(av_frame_make_writable(picture_.get()), "cannot allocate a picture");
  CopyToPicture(*picture_, ConvertFrame(converter_, frame));
  // With 0 each time, the next line simply counts frames: 0, 1, 2. Otherwise it only mends times
  // that fail to rise: 100, 100, 90 become 100, 101, 102.
  if (constantRate_) time = 0;
  lastTime_ = picture_->pts = lastTime_ ? std::max(time, *lastTime_ + 1) : time;  // times must rise
  encoder_.Send(picture_.get());
}

// The order of the members matters: the codec must be found before the layout can be chosen, and
// the position is counted at the coded rate. Sample 44100 at 44100 Hz becomes 48000 at 48000 Hz.
AudioEncoder::AudioEncoder(Muxer& muxer, const AudioLayout& layout, int64_t start)
    : encoder_(muxer, muxer.Kind().audio),
      coded_(CodedLayout(*encoder_.Context().codec, layout)),
      resampler_(coded_),
      position_(av_rescale(start, coded_.rate, layout.rate)) {
  AVCodecContext& context = encoder_.Context();
  context.sample_fmt = context.codec->sample_fmts[0];
  context.sample_rate = coded_.rate;
  context.time_base = {1, coded_.rate};
  context.bit_rate = kBitRatePerChannel * coded_.channels;
  av_channel_layout_default(&context.ch_layout, coded_.channels);
  encoder_.Open();
  // The codec sets its frame size when it is opened.
  frameSamples_ = context.frame_size > 0 ? context.frame_size : kDefaultFrameSamples;
  queue_.reset(Allocated(av_audio_fifo_alloc(context.sample_fmt, coded_.channels, frameSamples_)));
}

// Cuts buffers of any length into codec frames: at 1024 samples a frame, 2500 queued samples give
// two frames and leave 452 for the next call or Finish.
void AudioEncoder::Write(IAudioBuffer& buffer) {
  IAudioBuffer& converted = resampler_.Convert(buffer);
  std::vector<void*> planes(coded_.PlaneCount());
  uint32_t bytes = 0;
  for (int32_t plane = 0; plane < coded_.PlaneCount(); ++plane) {
    planes[plane] = converted.GetPlane(plane, &bytes);
  }
  Check(av_audio_fifo_write(queue_.get(), planes.data(), converted.GetSampleCount()),
        "cannot queue the sound");
  while (av_audio_fifo_size(queue_.get()) >= frameSamples_) SendSamples(frameSamples_);
}

void AudioEncoder::Finish() {
  // Only this last frame may be shorter than the others.
  if (const int32_t rest = av_audio_fifo_size(queue_.get()); rest > 0) SendSamples(rest);
  encoder_.Send(nullptr);
}

// Each frame gets its own buffers, since the encoder may hold on to them. One time unit is one
// sample, so the position serves directly as the frame's time.
void AudioEncoder::SendSamples(int32_t count) {
  const FramePtr frame = FFmpeg::AllocateFrame();
  frame->format = encoder_.Context().sample_fmt;
  frame->sample_rate = coded_.rate;
  frame->nb_samples = count;
  frame->pts = position_;
  av_channel_layout_default(&frame->ch_layout, coded_.channels);
  // Relies on the format, sample count and channel layout set above.
  Check(av_frame_get_buffer(frame.get(), 0), "cannot allocate a sound frame");
  av_audio_fifo_read(queue_.get(), reinterpret_cast<void**>(frame->extended_data), count);
  position_ += count;
  encoder_.Send(frame.get());
}

}  // namespace Zolvand::Host
