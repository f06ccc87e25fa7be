/*
 * Opens files for effects as media sources. OpenSource chooses by content and by importer name:
 * pictures, and whatever is asked for through the picture importer, become a source with an
 * adjustable duration, while the rest become clips with separate readers for picture and sound.
 * Both derive from Source, which calls their private methods and turns exceptions into noted
 * problems. Failures to open go to the same list.
 */
#include "host/media_host.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "host/sound_reader.h"
#include "host/text_importer.h"
#include "host/video_reader.h"

namespace Zolvand::Host {
namespace {

// Read needs a frame to be there, so the end is turned into NULL here.
IRawVideoFrame* NextFrame(VideoReader& reader) { return reader.NextTime() ? &reader.Read() : nullptr; }

class PictureSource final : public Source, public IAVSourceSetProperty {
 public:
  // The path is copied before the demuxer is moved from, which holds because path_ is declared
  // before reader_.
  PictureSource(Problems& problems, Demuxer picture)
      : Source(problems), path_(picture.Path()), reader_(std::move(picture)) {}

  void* QueryInterface(const char* name) override {
    // The cast matters: the object has two bases, and through a void pointer the caller would
    // otherwise get the wrong one.
    return IsName(name, kSetPropertyInterface) ? static_cast<IAVSourceSetProperty*>(this) : nullptr;
  }
  uint32_t GetDuration() override { return static_cast<uint32_t>(reader_.DurationMs()); }

  void SetProperty(int32_t id, int32_t value) override {
    if (id == SourcePropertyDuration) reader_.SetDuration(std::max(value, 0));
  }

 private:
  void SeekTo(uint32_t ms) override { reader_.Seek(ms); }
  bool Ended() override { return !reader_.NextTime(); }
  IRawVideoFrame* ReadVideo() override { return NextFrame(reader_); }
  IAudioBuffer* ReadAudio() override { throw std::runtime_error(path_ + " has no sound"); }

  std::string path_;
  StillReader reader_;
};

// A clip or a sound file. Picture and sound advance independently; the duration and the end are those of the
// one that was read last.
class ClipSource final : public Source {
 public:
  ClipSource(Problems& problems, Demuxer picture) : Source(problems), path_(picture.Path()) {
    if (picture.HasStream()) {
      video_.emplace(std::move(picture));
    } else {
      // Opening the sound now makes a file with neither stream fail in OpenSource, and lets
      // FollowsSound rely on sound_ whenever video_ is empty.
      Sound();
    }
  }

  void* QueryInterface(const char*) override { return nullptr; }

  uint32_t GetDuration() override {
    const int64_t ms = FollowsSound() ? sound_->DurationMs() : video_->DurationMs();
    // Negative durations become 0, and those beyond 32 bits, some 49 days, stop at the largest
    // value.
    return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, UINT32_MAX));
  }

 private:
  void SeekTo(uint32_t ms) override {
    if (video_) video_->Seek(ms);
    if (sound_) sound_->Seek(ms);
    // Kept for sound that is opened later.
    soughtMs_ = ms;
  }

  bool Ended() override { return FollowsSound() ? !sound_->NextSample() : !video_->NextTime(); }

  IRawVideoFrame* ReadVideo() override {
    if (!video_) throw std::runtime_error(path_ + " has no picture");
    readSoundLast_ = false;
    return NextFrame(*video_);
  }

  IAudioBuffer* ReadAudio() override {
    // This may throw, so it comes before the flag: a flag set without a reader would make
    // GetDuration and Ended use an empty sound_.
    SoundReader& sound = Sound();
    readSoundLast_ = true;
    return sound.NextSample() ? &sound.Read() : nullptr;
  }

  bool FollowsSound() const { return readSoundLast_ || !video_; }

  // Opened on first use, since most effects never listen to their clips.
  SoundReader& Sound() {
    if (sound_) return *sound_;
    Demuxer demuxer(path_, AVMEDIA_TYPE_AUDIO);
    if (!demuxer.HasStream()) throw std::runtime_error(path_ + " has no sound");
    sound_.emplace(std::move(demuxer));
    // Late sound starts at the last seek, not at the current picture: after a seek to 2000 ms and
    // 10 frames read, the first sound is still that of 2000 ms.
    if (soughtMs_ > 0) sound_->Seek(soughtMs_);
    return *sound_;
  }

  std::string path_;
  std::optional<ClipReader> video_;
  std::optional<SoundReader> sound_;
  uint32_t soughtMs_ = 0;
  bool readSoundLast_ = false;
};

}  // namespace

ITextImporter* MediaHost::GetImporter(const char* name) {
  return IsName(name, kTextImporter) ? MakeTextImporter(problems_).release() : nullptr;
}

IMediaSource* MediaHost::OpenSource(const char* path, const char* importer, void** out1, void** out2,
                                    void** out3, void** out4) {
  // Cleared before anything can fail, so the caller finds NULL in them on every return.
  for (void** out : {out1, out2, out3, out4}) {
    if (out) *out = nullptr;
  }
  if (!path || !*path) return nullptr;
  try {
    Demuxer picture(path, AVMEDIA_TYPE_VIDEO);
    if (!picture.IsPicture() && !IsName(importer, kImageImporter)) {
      return new ClipSource(problems_, std::move(picture));
    }
    // Reached, for instance, when a sound file is asked for through the picture importer.
    if (!picture.HasStream()) throw std::runtime_error(picture.Path() + " has no picture");
    return new PictureSource(problems_, std::move(picture));
  } catch (...) {
    problems_.Add(Problem::Kind::Opening, CurrentErrorMessage());
    return nullptr;
  }
}

}  // namespace Zolvand::Host
