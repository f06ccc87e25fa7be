// FFmpeg's containers and codecs: their owners, errors and clocks.
#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "platform/ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Zolvand::Host {

using FFmpeg::FramePtr;
using CodecPtr = FFmpeg::Handle<AVCodecContext, avcodec_free_context>;
using PacketPtr = FFmpeg::Handle<AVPacket, av_packet_free>;

inline constexpr AVRational kMilliseconds{1, 1000};
inline constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

// For pictures, and whatever else has no rate of its own.
inline constexpr AVRational kDefaultFrameRate{25, 1};
inline constexpr int32_t kStillFrameMs = 1000 / kDefaultFrameRate.num;

inline int64_t ToMs(int64_t time, AVRational unit) { return av_rescale_q(time, unit, kMilliseconds); }

// Passes on the result of an FFmpeg call, or throws std::runtime_error with "`failure`: reason".
int Check(int result, const std::string& failure);

template <class T>
T* Allocated(T* object) {
  if (!object) throw std::bad_alloc();
  return object;
}

// What makes FFmpeg take `path` for a file's name, whatever it looks like.
inline std::string FileUrl(const std::string& path) { return "file:" + path; }

// A frame with undefined pixels.
FramePtr AllocatePicture(AVPixelFormat format, int32_t width, int32_t height);

}  // namespace Zolvand::Host
