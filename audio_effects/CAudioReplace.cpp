#include "audio_effects/CAudioReplace.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "audio_effects/samples.h"
#include "framework/CBaseException.h"
#include "framework/media_source.h"
#include "framework/sizes.h"

namespace Zolvand {
namespace {

constexpr int64_t kTicksPerMs = 10000;

// Silence is 0, or the midpoint of an unsigned format.
void FillWithSilence(std::span<uint8_t> bytes, SampleFormat format) {
  std::ranges::fill(bytes, 0);
  WithSampleType(format, [&]<class Sample>(Sample) {
    if constexpr (std::is_unsigned_v<Sample>) {
      TransformSamples<Sample>(bytes,
                               [](Sample) -> Sample { return std::numeric_limits<Sample>::max() / 2 + 1; });
    }
  });
}

uint32_t SizeOf(std::span<uint8_t> plane) { return static_cast<uint32_t>(plane.size()); }

uint32_t RoundDown(uint32_t bytes, uint32_t unit) { return bytes / unit * unit; }

}  // namespace

CAudioReplace::CAudioReplace(IEffectHost* host) : CBasedAudioEffect("audio_replace"), host_(host) {
  BindInt("audio_replace_loop", "0", [this](int32_t loop) { loop_ = loop != 0; });
  BindText("audio_replace_path", "", [this](const std::string& path) { Open(path); });
}

// A path that does not open is no error. What is queued from the previous file still plays first.
void CAudioReplace::Open(const std::string& path) {
  source_.reset();
  source_ = OpenMedia(host_, path, kAnyImporter);
  if (source_) lengthMs_ = source_->GetDuration();
}

bool CAudioReplace::Seek(int64_t time) {
  if (!source_) return false;
  int64_t ms = std::max<int64_t>(time / kTicksPerMs, 0);
  if (loop_ && lengthMs_ > 0) ms %= lengthMs_;
  const bool found =
      source_->Seek(static_cast<uint32_t>(std::min<int64_t>(ms, std::numeric_limits<uint32_t>::max())));
  for (ByteFifo& queue : queues_) queue.Clear();
  return found;
}

// What is queued has the old layout, so it is dropped.
void CAudioReplace::ResetResampler(const Layout& layout) {
  resampler_.reset();
  queues_.clear();
  layout_ = layout;
  if (layout.channels <= 0 || !IsAllocatable(layout.channels)) return;
  queues_ = std::vector<ByteFifo>(layout.interleaved ? 1 : layout.channels);
  resampler_.reset(
      CreateAudioResampler(layout.format, layout.rate, layout.channels, 0, 0, layout.interleaved, 1, 0));
}

void CAudioReplace::QueueSilence(std::span<ByteFifo> queues, uint32_t bytes) {
  if (silence_.Size() != bytes) silence_.Allocate(bytes);
  FillWithSilence({silence_.Data(), bytes}, layout_.format);
  for (ByteFifo& queue : queues) queue.Write(silence_.Data(), bytes);
}

// A failed conversion gives `silenceBytes` of silence.
void CAudioReplace::Queue(IAudioBuffer& sound, uint32_t silenceBytes) {
  IAudioBuffer* converted = resampler_->Convert(&sound);
  const std::span<uint8_t> first = converted ? PlaneOf(*converted, 0) : std::span<uint8_t>();
  if (!first.data()) return QueueSilence(queues_, silenceBytes);
  for (int32_t i = 0; i < std::ssize(queues_); ++i) {
    const std::span<uint8_t> plane = i == 0 ? first : PlaneOf(*converted, i);
    if (plane.size() == first.size()) {
      queues_[i].Write(plane.data(), SizeOf(plane));
    } else {
      QueueSilence({&queues_[i], 1}, SizeOf(first));
    }
  }
}

// Reads until each queue holds `bytes`. A source that yields no sound counts as ended.
void CAudioReplace::Gather(uint32_t bytes) {
  for (int fruitlessReads = 0; queues_.front().Total() < bytes;) {
    if (fruitlessReads == kMaxFruitlessReads) return QueueSilence(queues_, bytes);
    Delivery read = Read(*source_, Want::Audio);
    if (!read.succeeded && loop_) {
      source_->Seek(0);
      read = Read(*source_, Want::Audio);
    }
    if (!read.audio && !read.succeeded) return QueueSilence(queues_, bytes);
    const uint32_t queued = queues_.front().Total();
    if (read.audio) Queue(*read.audio, bytes);
    fruitlessReads = queues_.front().Total() == queued ? fruitlessReads + 1 : 0;
  }
}

void CAudioReplace::Process(IAudioBuffer* buffer) {
  Guarded([&] {
    const Layout layout{buffer->GetSampleFormat(), buffer->GetSampleRate(), buffer->GetChannelCount(),
                        buffer->IsInterleaved()};
    if (!resampler_ || layout != layout_) ResetResampler(layout);
    const uint32_t bytes = SizeOf(PlaneOf(*buffer, 0));
    if (bytes == 0) Raise(ErrFailed, "get audio buffer error.");
    if (!source_ || !resampler_) return;

    // Whole samples of every channel only: what stays queued must start on one. A last partial sample keeps
    // its bytes.
    const uint32_t sampleBytes = SampleBytes(layout.format);
    const uint32_t wanted = RoundDown(bytes, sampleBytes * (layout.interleaved ? layout.channels : 1));
    Gather(wanted);
    for (int32_t i = 0; i < std::ssize(queues_); ++i) {
      const std::span<uint8_t> plane = PlaneOf(*buffer, i);
      const uint32_t filled =
          queues_[i].Read(plane.data(), RoundDown(std::min(SizeOf(plane), wanted), sampleBytes));
      queues_[i].Read(nullptr, wanted - filled);  // keeps a short plane's channel in step
      if (!buffer->IsNativeByteOrder()) SwapByteOrder(plane.first(filled), sampleBytes);
    }
  });
}

}  // namespace Zolvand
