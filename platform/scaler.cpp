#include "platform/scaler.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "framework/imaging/vectorized.h"

namespace Zolvand::Platform {
namespace {

// A menu sends pictures of several sizes through one converter on every frame.
constexpr size_t kKeptContexts = 16;
constexpr int kByteBits = 8;

bool IsOneOf(AVPixelFormat format, std::initializer_list<AVPixelFormat> formats) {
  return std::ranges::find(formats, format) != formats.end();
}

bool IsRgb(AVPixelFormat format) { return (av_pix_fmt_desc_get(format)->flags & AV_PIX_FMT_FLAG_RGB) != 0; }

int Depth(AVPixelFormat format) { return av_pix_fmt_desc_get(format)->comp[0].depth; }

// The channels of an RGB format that has one byte for each; 0 for any other.
int ByteChannels(AVPixelFormat format) {
  return IsRgb(format) && Depth(format) == kByteBits ? av_pix_fmt_desc_get(format)->nb_components : 0;
}

// libswscale misses black on most routes to and from 16-bit RGB and monochrome, so these formats are only
// ever exchanged with a deeper relative.
std::optional<PixelFormat> DeeperRelative(PixelFormat shallow) {
  const AVPixelFormat format = FFmpeg::ToAVPixelFormat(shallow);
  if (Depth(format) >= kByteBits) return std::nullopt;
  return IsRgb(format) ? PixelFormatBGRA : PixelFormatGray8;
}

// The pairs with a vector routine of their own, which serves only at equal sizes and without
// SWS_ACCURATE_RND. The routines that scale on the way to RGB are either slow or miss black.
bool HasDirectRoutine(AVPixelFormat from, AVPixelFormat to) {
  return IsOneOf(from, {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVA420P, AV_PIX_FMT_YUV422P}) &&
         IsOneOf(to, {AV_PIX_FMT_BGRA, AV_PIX_FMT_RGBA, AV_PIX_FMT_RGB24, AV_PIX_FMT_BGR24});
}

// The quicker rounding loses a little with each tap of the vertical filter. Flat areas of planar pictures
// stay exact as long as the height shrinks by no more than half.
bool QuickRoundingIsExact(AVPixelFormat from, AVPixelFormat to, int32_t fromHeight, int32_t toHeight) {
  return from == to && av_pix_fmt_count_planes(from) > 1 && fromHeight <= 2 * toHeight;
}

int FlagsFor(AVPixelFormat from, AVPixelFormat to, int32_t fromHeight, int32_t toHeight, int filter) {
  if (Depth(to) < kByteBits) return SWS_FAST_BILINEAR;  // which drops the low bits without dithering
  if (HasDirectRoutine(from, to) || QuickRoundingIsExact(from, to, fromHeight, toHeight)) return filter;
  return filter | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP | (IsRgb(to) ? SWS_FULL_CHR_H_INT : 0);
}

// Calls `move(byte of the packed picture, the same sample in its channel's plane)` for every sample.
template <int Channels, class Move>
void ForEachSample(Plane packed, Planes planes, Move move) {
  Vectorized([=] {
    const auto moveRow = [&](uint8_t* __restrict pixels, uint8_t* __restrict first,
                             uint8_t* __restrict second, uint8_t* __restrict third,
                             uint8_t* __restrict fourth) {
      for (ptrdiff_t x = 0; x < planes[0].width; ++x) {
        move(pixels[x * Channels], first[x]);
        move(pixels[x * Channels + 1], second[x]);
        move(pixels[x * Channels + 2], third[x]);
        if constexpr (Channels == 4) move(pixels[x * Channels + 3], fourth[x]);
      }
    };
    for (int32_t y = 0; y < packed.rows; ++y) {
      moveRow(packed.Row(y).data(), planes[0].Row(y).data(), planes[1].Row(y).data(), planes[2].Row(y).data(),
              Channels == 4 ? planes[3].Row(y).data() : nullptr);
    }
  });
}

template <class Move>
void ForEachSample(const PaddedPicture& packed, const PaddedPicture& planar, Move move) {
  if (planar.Format() == PixelFormatYUVA444) {
    ForEachSample<4>(packed.AllPlanes()[0], planar.AllPlanes(), move);
  } else {
    ForEachSample<3>(packed.AllPlanes()[0], planar.AllPlanes(), move);
  }
}

// A picture as sws_scale takes it.
struct Pointers {
  explicit Pointers(const PaddedPicture& picture) {
    std::ranges::transform(picture.AllPlanes(), data, &Plane::data);
    std::ranges::transform(picture.AllPlanes(), strides,
                           [](Plane plane) { return static_cast<int>(plane.stride); });
  }

  uint8_t* data[kMaxPlanes];
  int strides[kMaxPlanes];
};

}  // namespace

bool CanRead(PixelFormat format) {
  return format != PixelFormatPal8 && sws_isSupportedInput(FFmpeg::ToAVPixelFormat(format));
}

bool CanWrite(PixelFormat format) {
  return format != PixelFormatPal8 && sws_isSupportedOutput(FFmpeg::ToAVPixelFormat(format));
}

bool Scaler::Run(const PaddedPicture& dst, const PaddedPicture& src) {
  if (const std::optional<PixelFormat> deeper = DeeperRelative(src.Format())) {
    deepSource_.Reshape(*deeper, src.Extent());
    return Pass(deepSource_, src) && Run(dst, deepSource_);
  }
  if (const std::optional<PixelFormat> deeper = DeeperRelative(dst.Format())) {
    deepResult_.Reshape(*deeper, dst.Extent());
    return Run(deepResult_, src) && Pass(dst, deepResult_);
  }
  if (dst.Extent() == src.Extent()) return Pass(dst, src);
  const AVPixelFormat from = FFmpeg::ToAVPixelFormat(src.Format());
  const AVPixelFormat to = FFmpeg::ToAVPixelFormat(dst.Format());
  if (from == to) return Resize(dst, src);
  const bool resizeFirst = HasDirectRoutine(from, to) || (ByteChannels(from) > 0 && IsRgb(to));
  if (!resizeFirst) return Pass(dst, src);
  resized_.Reshape(src.Format(), dst.Extent());
  return Resize(resized_, src) && Pass(dst, resized_);
}

// libswscale would scale RGB by way of YUV. Passing its channels off as the planes of a 4:4:4 picture is four
// times as fast and keeps flat colours exact.
bool Scaler::Resize(const PaddedPicture& dst, const PaddedPicture& src) {
  const int channels = ByteChannels(FFmpeg::ToAVPixelFormat(src.Format()));
  if (channels == 0) return Pass(dst, src);
  const PixelFormat planar = channels == 4 ? PixelFormatYUVA444 : PixelFormatYUV444P;
  channels_.Reshape(planar, src.Extent());
  resizedChannels_.Reshape(planar, dst.Extent());
  ForEachSample(src, channels_, [](uint8_t packed, uint8_t& sample) { sample = packed; });
  if (!Pass(resizedChannels_, channels_)) return false;
  ForEachSample(dst, resizedChannels_, [](uint8_t& packed, uint8_t sample) { packed = sample; });
  return true;
}

bool Scaler::Pass(const PaddedPicture& dst, const PaddedPicture& src) {
  // At an odd size libswscale would stretch the chroma planes, so a change of format covers whole blocks.
  const Job job = dst.Extent() == src.Extent()
                      ? Job{src.Format(), src.BlockSize(), dst.Format(), dst.BlockSize()}
                      : Job{src.Format(), src.Extent(), dst.Format(), dst.Extent()};
  SwsContext* context = ContextFor(job);
  const Pointers in(src);
  const Pointers out(dst);
  return context &&
         sws_scale(context, in.data, in.strides, 0, job.fromSize.height, out.data, out.strides) > 0;
}

SwsContext* Scaler::ContextFor(const Job& job) {
  if (const auto kept = std::ranges::find(contexts_, job, &Context::job); kept != contexts_.end()) {
    std::rotate(contexts_.begin(), kept, kept + 1);
    return contexts_.front().scaler.get();
  }
  const AVPixelFormat from = FFmpeg::ToAVPixelFormat(job.from);
  const AVPixelFormat to = FFmpeg::ToAVPixelFormat(job.to);
  // Averaging keeps a colour inside its own chroma block, so the black around a caption stays black.
  const int filter = job.fromSize == job.toSize ? SWS_AREA : filter_;
  const int flags = FlagsFor(from, to, job.fromSize.height, job.toSize.height, filter);
  FFmpeg::ScalerPtr scaler(sws_getContext(job.fromSize.width, job.fromSize.height, from, job.toSize.width,
                                          job.toSize.height, to, flags, nullptr, nullptr, nullptr));
  if (!scaler) return nullptr;
  if (contexts_.size() == kKeptContexts) contexts_.pop_back();
  contexts_.insert(contexts_.begin(), {job, std::move(scaler)});
  return contexts_.front().scaler.get();
}

}  // namespace Zolvand::Platform
