// Owners of FFmpeg's objects, and our formats in FFmpeg's terms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "zolvand/audio_buffer.h"
#include "zolvand/video_frame.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace Zolvand::FFmpeg {

// Some of FFmpeg's free functions take the pointer, others its address.
template <auto Free>
struct Freer {
  template <class T>
  void operator()(T* object) const {
    if constexpr (requires { Free(&object); }) {
      Free(&object);
    } else {
      Free(object);
    }
  }
};

// Sole owner of an object that ends with `Free`, such as Handle<AVPacket, av_packet_free>.
template <class T, auto Free>
using Handle = std::unique_ptr<T, Freer<Free>>;

using FramePtr = Handle<AVFrame, av_frame_free>;
using ScalerPtr = Handle<SwsContext, sws_freeContext>;
using ResamplerPtr = Handle<SwrContext, swr_free>;

// An empty frame; throws std::bad_alloc.
FramePtr AllocateFrame();

// AV_PIX_FMT_NONE for a code that the frame does not know. Every YUV format of ours is in studio range, so
// the "J" codes give the plain formats.
AVPixelFormat ToAVPixelFormat(PixelFormat format);
// Nothing for a format that has no code, and so for FFmpeg's full-range ones.
std::optional<PixelFormat> FromAVPixelFormat(AVPixelFormat format);

// How FFmpeg holds the samples of one of our formats.
struct SampleCoding {
  AVSampleFormat format = AV_SAMPLE_FMT_NONE;
  // FFmpeg has this width only with the other signedness, so each sample's top bit must be flipped.
  bool flipSign = false;
};

// AV_SAMPLE_FMT_NONE for an unknown code.
SampleCoding ToSampleCoding(SampleFormat format, bool interleaved);
// For packed and planar formats alike.
std::optional<SampleFormat> FromAVSampleFormat(AVSampleFormat format);

}  // namespace Zolvand::FFmpeg
