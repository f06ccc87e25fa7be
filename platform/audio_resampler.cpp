// Changes the sample format, rate, channels and interleaving of a stream of buffers.
#include <algorithm>
#include <bit>

#include "framework/CBaseException.h"
#include "framework/cached.h"
#include "platform/ffmpeg.h"
#include "platform/sample_buffer.h"
#include "zolvand/linkage.h"
#include "zolvand/platform.h"

namespace Zolvand {
namespace Platform {
namespace {

constexpr int32_t kMaxChannels = 64;  // libswresample's limit

// Checked for the output when a resampler is created and for each input buffer. Load depends on
// it, as its array of plane pointers has kMaxChannels places and a planar layout needs one for
// each channel.
bool CanResample(const AudioLayout& layout) { return layout.Valid() && layout.channels <= kMaxChannels; }

FFmpeg::SampleCoding CodingOf(const AudioLayout& layout) {
  return FFmpeg::ToSampleCoding(layout.format, layout.interleaved);
}

// Hands over one sample of one channel at a time, so interleaved and planar buffers need no
// separate treatment. A plane must hold a whole number of samples, or the last piece would reach
// past its end.
template <class Change>
void ForEachSample(SampleBuffer& buffer, Change change) {
  const size_t width = buffer.Layout().BytesPerSample();
  for (int32_t index = 0; index < buffer.Layout().PlaneCount(); ++index) {
    const std::span<uint8_t> plane = buffer.Plane(index);
    for (size_t at = 0; at < plane.size(); at += width) change(plane.subspan(at, width));
  }
}

// Goes from our signedness to FFmpeg's, or back.
void MatchSignedness(SampleBuffer& buffer) {
  static_assert(std::endian::native == std::endian::little);
  if (!CodingOf(buffer.Layout()).flipSign) return;
  // In little-endian order the last byte holds the top bit. Flipping it moves the values by half
  // their range, so unsigned 16-bit silence, 0x8000, becomes 0. Doing it twice restores the
  // sample, which is why one function serves both directions.
  ForEachSample(buffer, [](std::span<uint8_t> sample) { sample.back() ^= 0x80; });
}

// Copies as many samples as every plane really holds, in FFmpeg's coding. False when a plane is missing.
bool Load(SampleBuffer& dst, IAudioBuffer& src) {
  const AudioLayout& layout = dst.Layout();
  const uint8_t* planes[kMaxChannels];
  // A negative count is taken as no samples, and then missing planes do no harm.
  int64_t samples = std::max(src.GetSampleCount(), 0);
  for (int32_t index = 0; index < layout.PlaneCount(); ++index) {
    uint32_t bytes = 0;
    planes[index] = src.GetPlane(index, &bytes);
    if (!planes[index] && samples > 0) return false;
    // The shortest plane decides. Interleaved 16-bit stereo takes 4 bytes for a sample of both
    // channels, so a buffer that claims 4096 samples but has 16000 bytes gives 4000.
    samples = std::min<int64_t>(samples, bytes / layout.PlaneBytes(1));
  }
  dst.Resize(static_cast<int32_t>(samples));
  for (int32_t index = 0; index < layout.PlaneCount(); ++index) {
    std::copy_n(planes[index], dst.Plane(index).size(), dst.Plane(index).begin());
  }
  // The byte order must be put right first, because MatchSignedness expects the top bit in the
  // last byte.
  if (!src.IsNativeByteOrder()) ForEachSample(dst, std::ranges::reverse);
  MatchSignedness(dst);
  return true;
}

// Null when libswresample refuses the pair of layouts. The handle takes the context as soon as it
// exists, so the early returns free it. The matrix and the option have to be set before swr_init,
// which works out the mixing from them.
FFmpeg::ResamplerPtr OpenResampler(const AudioLayout& to, const AudioLayout& from) {
  AVChannelLayout toChannels{};
  AVChannelLayout fromChannels{};
  av_channel_layout_default(&toChannels, to.channels);
  av_channel_layout_default(&fromChannels, from.channels);
  SwrContext* context = nullptr;
  swr_alloc_set_opts2(&context, &toChannels, CodingOf(to).format, to.rate, &fromChannels,
                      CodingOf(from).format, from.rate, 0, nullptr);
  FFmpeg::ResamplerPtr resampler(context);
  if (!resampler) return nullptr;
  if (from.channels == 1 && to.channels == 2) {
    // libswresample would lower a mono recording by 3 dB.
    constexpr double kToBothSides[] = {1.0, 1.0};
    // The matrix has a row for each output channel and a column for each input channel. With one
    // input the rows are 1 apart, and both sides get the mono signal at full level.
    if (swr_set_matrix(context, kToBothSides, 1) < 0) return nullptr;
  } else {
    // It scales a downmix so that it cannot clip only for integer samples, unless told to.
    av_opt_set_double(context, "rematrix_maxval", 1.0, 0);
  }
  return swr_init(context) < 0 ? nullptr : std::move(resampler);
}

class AudioResampler final : public IAudioResampler {
 public:
  explicit AudioResampler(const AudioLayout& layout) : output_(layout) {}

  void Release() override { delete this; }

  // The result is this object's own buffer: the next Convert overwrites it and Release destroys
  // it. It is null for a null buffer, a layout that cannot be resampled or a conversion that
  // fails.
  IAudioBuffer* Convert(IAudioBuffer* buffer) override {
    return Guarded(nullptr, [&] { return buffer && Resample(*buffer) ? &output_ : nullptr; });
  }

 private:
  // Kept together because the resampler is opened for exactly the layout that `samples` has.
  struct Input {
    SampleBuffer samples;
    FFmpeg::ResamplerPtr resampler;
  };

  bool Resample(IAudioBuffer& buffer);

  Cached<AudioLayout, Input> input_;
  SampleBuffer output_;
};

// A change of rate holds a few samples back until the next buffer, so that buffers join without a click.
bool AudioResampler::Resample(IAudioBuffer& buffer) {
  const AudioLayout layout = AudioLayout::Of(buffer);
  if (!CanResample(layout)) return false;
  auto& [samples, resampler] = input_.Get(layout, [&] {
    return Input{SampleBuffer(layout), OpenResampler(output_.Layout(), layout)};
  });
  if (!resampler || !Load(samples, buffer)) return false;

  // An upper bound that counts the samples held back from earlier buffers. From 44100 to 48000 Hz,
  // 1024 samples become about 1115, and the exact number is known after the conversion.
  const int room = swr_get_out_samples(resampler.get(), samples.GetSampleCount());
  if (room < 0) return false;
  output_.Resize(room);
  const int written = swr_convert(resampler.get(), output_.Planes(), room,
                                  const_cast<const uint8_t**>(samples.Planes()), samples.GetSampleCount());
  if (written < 0) return false;
  // Cuts the buffer to what was really written, and relies on Resize keeping the samples already
  // there.
  output_.Resize(written);
  output_.SetTime(buffer.GetTime());
  // The resampler wrote in FFmpeg's signedness, so this goes back to the format that was asked
  // for.
  MatchSignedness(output_);
  return true;
}

}  // namespace
}  // namespace Platform

// The unnamed parameters have no effect. A layout that cannot be resampled gives null.
ZOLVAND_EXPORT IAudioResampler* CreateAudioResampler(SampleFormat format, int32_t rate, int32_t channels,
                                                     int32_t, int32_t, bool interleaved, int32_t, int32_t) {
  const AudioLayout layout{format, rate, channels, interleaved};
  if (!Platform::CanResample(layout)) return nullptr;
  return Guarded(nullptr, [&] { return new Platform::AudioResampler(layout); });
}

}  // namespace Zolvand
