// The clips and pictures that a menu opens through the host.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "framework/imaging/converter.h"
#include "framework/media_source.h"
#include "framework/owned.h"
#include "zolvand/host_services.h"

namespace Zolvand {

// The reads without a frame after which a loop around ReadOn gives up: a stall, and one more after moving on.
inline constexpr int kMaxWastedReads = 2 * kMaxFruitlessReads;

// A source with the frame that it delivered last, so that no frame outlives the next read. A path that does
// not open is no error: the clip is just missing, and every operation on it gives nothing.
class Clip {
 public:
  Clip() = default;
  explicit Clip(Owned<IMediaSource> source) : source_(std::move(source)) {}

  static Clip Open(IEffectHost* host, const std::string& path, const char* importer = kAnyImporter);
  // Opens a picture and reads its frame.
  static Clip Still(IEffectHost* host, const std::string& path);
  // Opens a picture to be played like a clip of this length.
  static Clip Timed(IEffectHost* host, const std::string& path, int32_t ms);

  explicit operator bool() const { return source_ != nullptr; }
  IMediaSource* Source() const { return source_.get(); }

  // What the last read gave, or NULL.
  IRawVideoFrame* Frame() const { return frame_; }

  // One read.
  IRawVideoFrame* ReadOnce();
  // Reads until a frame comes or the source ends. Adds the reads that gave nothing to `wasted`, so that a
  // loop around it can bound their sum.
  IRawVideoFrame* ReadOn(int& wasted);
  IRawVideoFrame* ReadOn();
  // The same, but starts again at the end; NULL after two rewinds without a frame.
  IRawVideoFrame* Next();
  // Next for a clip that may be missing: false only when it is open and has no frame to give.
  bool Advance() { return !source_ || Next(); }

  bool Seek(uint32_t ms) { return source_ && source_->Seek(ms); }

 private:
  Owned<IMediaSource> source_;
  IRawVideoFrame* frame_ = nullptr;
};

// One clip opened several times, so that a theme can show different moments of it at once.
template <size_t Count>
class ClipCopies {
 public:
  // When all have opened, the copies after the first start at these fractions of the clip's length.
  void Open(IEffectHost* host, const std::string& path, const std::array<double, Count - 1>& starts) {
    for (Clip& copy : copies_) copy = Clip::Open(host, path);
    if (!AllOpen()) return;
    const double length = copies_[0].Source()->GetDuration();
    for (size_t i = 1; i < Count; ++i) copies_[i].Seek(static_cast<uint32_t>(length * starts[i - 1]));
  }

  bool AllOpen() const {
    return std::ranges::all_of(copies_, [](const Clip& copy) { return static_cast<bool>(copy); });
  }

  // Reads the copies in turn, and stops with false at the first that gives no frame.
  bool Next() {
    return std::ranges::all_of(copies_, [](Clip& copy) { return copy.Next() != nullptr; });
  }

  Clip& operator[](size_t index) { return copies_[index]; }

  // A copy's current frame in another format and size, or NULL. Each copy has its own scaler, so the results
  // of all of them are alive together.
  IRawVideoFrame* Scaled(size_t index, PixelFormat format, Size size) {
    return scalers_[index].To(format, size).Convert(copies_[index].Frame());
  }

  // That for every copy; nothing when one fails.
  std::optional<std::array<IRawVideoFrame*, Count>> Scaled(PixelFormat format, Size size) {
    std::array<IRawVideoFrame*, Count> frames{};
    for (size_t i = 0; i < Count; ++i) {
      frames[i] = Scaled(i, format, size);
      if (!frames[i]) return std::nullopt;
    }
    return frames;
  }

 private:
  std::array<Clip, Count> copies_;
  std::array<Converter, Count> scalers_;
};

}  // namespace Zolvand
