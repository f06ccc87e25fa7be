/*
 * Puts a memory cache between effects and the media of another host. The first video read of a
 * Clip fetches its frames through FramesOf, which decodes and converts the whole clip and keeps it
 * under its path. Clips of one path share those frames and hold only their own position, so the
 * host must outlive its clips.
 */
#include "bench/caching_host.h"

#include <algorithm>
#include <utility>

#include "framework/clone.h"
#include "framework/imaging/converter.h"
#include "framework/media_source.h"

namespace Zolvand::Bench {

// Until its first frame is read, it is the source that it wraps, which may hold only sound.
class CachingHost::Clip final : public IMediaSource {
 public:
  Clip(CachingHost& host, std::string path, Owned<IMediaSource> source)
      : host_(host), path_(std::move(path)), source_(std::move(source)) {}

  void* QueryInterface(const char*) override { return nullptr; }
  uint32_t GetDuration() override { return source_->GetDuration(); }
  bool IsEnd() override { return frames_ ? NextFrame() == nullptr : source_->IsEnd(); }
  void Release() override { delete this; }

  bool Seek(uint32_t ms) override {
    position_ = ms;
    lapStart_ = 0;
    // Once the frames are cached, a seek only moves the position and succeeds for any time, even
    // one past the last frame.
    return frames_ || source_->Seek(ms);
  }

  bool ReadFrame(IAudioBuffer** audio, IRawVideoFrame** video, void** other, int32_t wantVideo) override {
    if (!wantVideo) return source_->ReadFrame(audio, video, other, wantVideo);
    if (!frames_) frames_ = &host_.FramesOf(path_, *source_);
    IRawVideoFrame* frame = Deliver();
    if (audio) *audio = nullptr;
    if (video) *video = frame;
    if (other) *other = nullptr;
    return frame != nullptr;
  }

 private:
  const Frame* NextFrame() const {
    // Needs the frames in rising order of time: with frames at 0, 40 and 80, position 41 gives the
    // one at 80.
    const auto next = std::ranges::lower_bound(*frames_, position_, {}, &Frame::time);
    return next == frames_->end() ? nullptr : &*next;
  }

  IRawVideoFrame* Deliver() {
    const Frame* frame = NextFrame();
    if (!frame) return nullptr;
    frame->picture->SetTime(lapStart_ + frame->time);
    position_ = frame->time + 1;
    // With a duration of 2000, the second lap starts at 2000, so its frame at 40 is stamped 2040.
    if (host_.endlessClips_ && !NextFrame()) {
      position_ = 0;
      lapStart_ += static_cast<int32_t>(GetDuration());
    }
    return frame->picture.get();
  }

  CachingHost& host_;
  std::string path_;
  Owned<IMediaSource> source_;
  const Frames* frames_ = nullptr;
  int64_t position_ = 0;
  int32_t lapStart_ = 0;
};

IMediaSource* CachingHost::OpenSource(const char* path, const char* importer, void** out1, void** out2,
                                      void** out3, void** out4) {
  Owned<IMediaSource> source(inner_.OpenSource(path, importer, out1, out2, out3, out4));
  // A Clip answers no interface query, so a source that offers this interface is handed on
  // unwrapped.
  if (!source || source->QueryInterface(kSetPropertyInterface)) return source.release();
  return new Clip(*this, path, std::move(source));
}

const CachingHost::Frames& CachingHost::FramesOf(const std::string& path, IMediaSource& source) {
  // A map leaves its elements in place as others are added, so the pointers that clips hold stay
  // valid.
  Frames& frames = clips_[path];
  if (!frames.empty()) return frames;
  Converter converter;
  source.Seek(0);
  for (Delivery read; (read = Read(source, Want::Video)).succeeded;) {
    if (IRawVideoFrame* fitted = converter.To(format_, size_).Convert(read.video)) {
      frames.push_back({fitted->GetTime(), RequireClone(*fitted)});
    }
  }
  return frames;
}

}  // namespace Zolvand::Bench
