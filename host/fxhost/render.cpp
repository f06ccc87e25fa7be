/*
 * Runs a whole job, from opening the input to committing the output. The Job constructor opens the
 * muxer, adds a picture track and a sound track as the output and input allow, and then hands the
 * effect its settings. Run writes the header, steps whichever track is furthest behind until none
 * has anything left, then finishes the tracks and the file. An exception on the way leaves the
 * output uncommitted, so it is removed.
 */
#include "host/fxhost/render.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/imaging/frame_views.h"
#include "host/fxhost/progress.h"
#include "host/fxhost/tracks.h"

namespace Zolvand::Host {
namespace {

constexpr Size kDefaultSize{1280, 720};

// Searches from the back because a later setting overrides an earlier one. Null when the name was
// never set; otherwise the result points into `settings`.
const Setting* LastSetting(const Settings& settings, const std::string& name) {
  const auto found = std::ranges::find(settings.rbegin(), settings.rend(), name, &Setting::name);
  return found == settings.rend() ? nullptr : &*found;
}

// Without an input or --size, the frames take the size that the settings tell the effect.
Size BlankSize(const Options& options) {
  if (options.size) return *options.size;
  const Setting* width = LastSetting(options.settings, "width");
  const Setting* height = LastSetting(options.settings, "height");
  if (!width || !height) return kDefaultSize;
  // Text that is not a number gives 0 and so leads to the default size. So does setting just one
  // side, by the check above.
  const Size size{std::atoi(width->value.c_str()), std::atoi(height->value.c_str())};
  return !size.Empty() && IsAllocatable(size) ? size : kDefaultSize;
}

Owned<IRawVideoFrame> BlackPicture(Size size) {
  Owned<IRawVideoFrame> picture = MakeFrame(PixelFormatBGRA, size);
  Fill(PixelsOf(*picture), kOpaqueBlack);
  return picture;
}

// Chooses the output's tracks: the one that the effect works on, and the input's other one where it fits.
class Job {
 public:
  Job(Effect& effect, const Options& options);

  void Run(const std::atomic<int>& caughtSignal);

 private:
  std::optional<Demuxer> OpenInput(AVMediaType type, bool required) const;
  bool CanCopy(const Demuxer& input) const;
  std::unique_ptr<VideoReader> OpenStill(std::optional<Demuxer> input) const;
  // 50 frames at 25 frames a second make 2000 ms. Depends on frameRate_, so AddPicture must have
  // run before.
  int64_t LimitMs() const {
    return options_.frames ? ToMs(*options_.frames, av_inv_q(frameRate_)) : kNoLimit;
  }
  void AddPicture();
  void AddSound();
  void ApplySettings();
  Track* Earliest();

  Effect& effect_;
  const Options& options_;
  // Declared before tracks_, so that it is destroyed after them: their encoders hold references to
  // it.
  Muxer muxer_;
  std::vector<std::unique_ptr<Track>> tracks_;
  // Stays empty when no picture is encoded, as with a copied track.
  std::optional<Size> frameSize_;
  AVRational frameRate_ = kDefaultFrameRate;
};

Job::Job(Effect& effect, const Options& options)
    : effect_(effect), options_(options), muxer_(options.output) {
  const OutputKind& kind = muxer_.Kind();
  if (effect.IsVideo() ? !kind.HoldsVideo() : !kind.HoldsAudio()) {
    throw std::runtime_error(muxer_.Failure() + ": it cannot hold the " +
                             (effect.IsVideo() ? "picture" : "sound") + " that " + options.effect +
                             " works on");
  }
  // The picture goes first: it sets the frame rate that limits the sound, and the frame size that
  // ApplySettings passes on.
  AddPicture();
  if (kind.HoldsAudio()) AddSound();
  ApplySettings();
}

// Nothing without an input, or when it lacks a stream that is not required.
std::optional<Demuxer> Job::OpenInput(AVMediaType type, bool required) const {
  if (!options_.input) return std::nullopt;
  // Picture and sound each open the input for themselves, so either track can read ahead of the
  // other.
  Demuxer input(*options_.input, type);
  if (input.HasStream()) return input;
  if (!required) return std::nullopt;
  throw std::runtime_error(input.Path() + " has no " + (type == AVMEDIA_TYPE_VIDEO ? "picture" : "sound"));
}

// A hidden lead-in is content before time 0 that must not be played, so copying it needs a
// container that can hide it.
bool Job::CanCopy(const Demuxer& input) const {
  return input.HasFullTiming() && muxer_.Accepts(input.Stream().codecpar->codec_id) &&
         (!input.HasHiddenLeadIn() || muxer_.HidesLeadIn());
}

// The input's picture or a black one, converted once rather than for every frame.
std::unique_ptr<VideoReader> Job::OpenStill(std::optional<Demuxer> input) const {
  StillReader source =
      input ? StillReader(std::move(*input)) : StillReader(BlackPicture(BlankSize(options_)));
  Converter converter;
  converter.To(options_.format, options_.size.value_or(source.FrameSize()));
  // Cloned because the converted frame belongs to the local converter and would not survive this
  // function.
  auto still = std::make_unique<StillReader>(
      Owned<IRawVideoFrame>(Allocated(ConvertFrame(converter, source.Read()).Clone())));
  // A .png gets one frame unless --frames says otherwise. In other cases without --frames the
  // reader's own duration stands.
  if (options_.frames || muxer_.Kind().IsStill()) {
    still->SetDuration(options_.frames.value_or(1) * kStillFrameMs);
  }
  return still;
}

// For an effect on sound, a moving picture is copied if possible and encoded anew if not, while a
// still one is left out. For an effect on pictures there is always a track, made from the clip,
// the still or a black picture.
void Job::AddPicture() {
  std::optional<Demuxer> input = OpenInput(AVMEDIA_TYPE_VIDEO, effect_.IsVideo());
  const bool isClip = input && !input->IsPicture();
  if (isClip) frameRate_ = input->FrameRate();
  if (!effect_.IsVideo()) {
    if (!isClip || !muxer_.Kind().HoldsVideo()) return;
    // Packets can be neither scaled nor cut at any frame.
    if (!options_.size && !options_.frames && CanCopy(*input)) {
      tracks_.push_back(std::make_unique<CopiedTrack>(std::move(*input), muxer_, kNoLimit));
      return;
    }
  }
  // Taken before `input` is moved into the reader. A still lends no colours, pixel shape or
  // rotation.
  const AVStream* source = isClip ? &input->Stream() : nullptr;
  std::unique_ptr<VideoReader> reader =
      isClip ? std::make_unique<ClipReader>(std::move(*input)) : OpenStill(std::move(input));
  frameSize_ = options_.size.value_or(reader->FrameSize());
  const VideoSetup setup{*frameSize_,        options_.format,    frameRate_,
                         reader->TimeBase(), options_.keepAlpha, source};
  tracks_.push_back(std::make_unique<VideoTrack>(std::move(reader), setup,
                                                 effect_.IsVideo() ? &effect_ : nullptr, muxer_,
                                                 options_.frames.value_or(kNoLimit)));
}

// Sound that the effect does not touch is copied where the container allows and encoded anew
// otherwise. Without any input, only an effect on sound gets a track, and its reader is null.
void Job::AddSound() {
  Effect* effect = effect_.IsVideo() ? nullptr : &effect_;
  std::optional<Demuxer> input = OpenInput(AVMEDIA_TYPE_AUDIO, effect != nullptr);
  if (input && !effect && CanCopy(*input)) {
    tracks_.push_back(std::make_unique<CopiedTrack>(std::move(*input), muxer_, LimitMs()));
  } else if (input) {
    auto reader = std::make_unique<SoundReader>(std::move(*input));
    tracks_.push_back(std::make_unique<AudioTrack>(std::move(reader), effect, muxer_, LimitMs()));
  } else if (effect) {
    // With no input to end the track, a length has to be set here.
    const int64_t length = options_.frames ? LimitMs() : StillReader::kDefaultDurationMs;
    tracks_.push_back(std::make_unique<AudioTrack>(nullptr, effect, muxer_, length));
  }
}

// The size goes first, since some properties act on it as soon as they are set.
void Job::ApplySettings() {
  // Sizes that the user set are left alone, and effects without such a property are skipped. The
  // user's settings follow in their given order.
  if (frameSize_) {
    for (const auto& [name, side] : {std::pair{"width", frameSize_->width}, {"height", frameSize_->height}}) {
      if (!LastSetting(options_.settings, name) && effect_.Has(name)) {
        effect_.Set({name, std::to_string(side)});
      }
    }
  }
  for (const Setting& setting : options_.settings) effect_.Set(setting);
}

// Advancing the track that lags keeps the muxer from hoarding the other's packets.
Track* Job::Earliest() {
  // A track without a next time has ended. On a tie the track added first wins, and null, once all
  // have ended, stops the loop in Run.
  Track* earliest = nullptr;
  for (const auto& track : tracks_) {
    if (track->NextMs() && (!earliest || track->NextMs() < earliest->NextMs())) earliest = track.get();
  }
  return earliest;
}

void Job::Run(const std::atomic<int>& caughtSignal) {
  Progress progress(std::min(tracks_.front()->DurationMs(), LimitMs()));
  // Must follow the creation of all tracks, because the header describes their streams.
  muxer_.Start();
  while (Track* track = Earliest()) {
    // Checked between steps, so a signal takes effect after the current one. Throwing unwinds the
    // job, which removes the unfinished file.
    if (caughtSignal) throw std::runtime_error("interrupted");
    progress.Show(track->NextMs().value());
    track->Step();
  }
  // Encoders may still hold packets, and these must be written before the trailer.
  for (const auto& track : tracks_) track->Finish();
  muxer_.Finish();
}

}  // namespace

void Render(Effect& effect, const Options& options, const std::atomic<int>& caughtSignal) {
  Job(effect, options).Run(caughtSignal);
}

}  // namespace Zolvand::Host
