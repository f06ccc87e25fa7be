/*
 * Plays a list of pictures, each for its own number of seconds, and blends the end of one into the
 * next. LoadPictures opens two clips per slide: one for its own turn, one for its arrival during
 * the transition before. Draw reads the current picture, starts the transition once enough
 * pictures have been shown, and hands both, fitted and turned, to the function that the effect
 * name selects. `current_` and `progress_` hold the position, and Next() follows `current_`, so
 * clips of the old slide must be rewound before Enter changes it.
 */
#include "dvd_menus/slides/CSlides.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "dvd_menus/toolkit/picture.h"
#include "framework/arithmetic.h"
#include "framework/extended_precision.h"
#include "framework/sysutils.h"

namespace Zolvand {
namespace {

constexpr int64_t kFramesPerSecond = 25;
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerFrame = kMsPerSecond / kFramesPerSecond;

enum Rotation : int32_t { kTurnLeft = 1, kFlip = 2, kTurnRight = 3 };

// One frame of a transition.
struct Step {
  Pixels from;
  Pixels to;
  Pixels out;
  int64_t frame;   // counted from 1; it passes `frames` when the host's pictures play faster than the show
  int64_t frames;  // at least a second's
  RevealedMap& revealed;

  double Progress() const { return std::min(static_cast<double>(frame) / static_cast<double>(frames), 1.0); }
  // Counts whole steps and stops at `whole`: frame 10 of 50 gives 7 of 36.
  int32_t ShareOf(int32_t whole) const {
    return static_cast<int32_t>(std::min(frame, frames) * whole / frames);
  }
};

// Each row of the grid gains a block on every other frame.
int32_t GridSide(int64_t frames) {
  // Two seconds are 50 frames and give a side of 25, unless the maximum is lower; 25 odd and 25
  // even frames then fill every row exactly.
  return static_cast<int32_t>(std::min<int64_t>(frames / 2, RevealedMap::kMaxSide));
}

void Fade(const Step& step) { CrossFade(step.to, step.from, step.out, step.Progress()); }

void Clock(const Step& step) { ClockWipe(step.from, step.out, step.to, step.Progress() * 360); }

void Graduate(const Step& step) {
  RandomBlocks(step.from, step.out, step.to, step.revealed, step.frame % 2, GridSide(step.frames));
}

void Mosaic(const Step& step) { SpiralBlocks(step.to, step.out, step.from, step.ShareOf(kSpiralBlocks)); }

void Roll(const Step& step) {
  const int32_t column = std::min(std::max(step.ShareOf(step.out.width), kCurlWidth), step.out.width);
  CurlStrip(step.to, step.out, step.from, column);
}

void Shutter(const Step& step) { Strips(step.from, step.out, step.to, step.ShareOf(kStripSteps)); }

void Turn(const Step& step) {
  // Over 50 frames, frame 10 gives 0.4 halves and an openness of 0.6 while the old picture folds;
  // frame 40 gives 1.6 and again 0.6 while the new one unfolds. With 25 frames the half is 12, so
  // the last frame would pass 2 without the limit.
  const int64_t half = step.frames / 2;
  const double halves = std::min(static_cast<double>(step.frame) / static_cast<double>(half), 2.0);
  PerspectiveTransition(step.from, step.out, step.to, std::abs(halves - 1),
                        halves < 1 ? Card::FoldsAway : Card::Unfolds);
}

using Transition = void (*)(const Step&);

// NULL for any other name.
Transition TransitionNamed(std::string_view name) {
  constexpr std::pair<std::string_view, Transition> kTransitions[] = {
      {"fade", Fade}, {"clock", Clock},     {"graduate", Graduate}, {"mosaic", Mosaic},
      {"roll", Roll}, {"shutter", Shutter}, {"turn", Turn}};
  for (const auto& [known, transition] : kTransitions) {
    if (known == name) return transition;
  }
  return nullptr;
}

}  // namespace

// A list that is set again grows; its first items stay in force.
template <class Item>
void CSlides::BindList(const char* name, std::vector<Item>& list,
                       std::vector<Item> (*parse)(const std::string&)) {
  BindText(name, "", [&list, parse](const std::string& text) {
    std::ranges::move(parse(text), std::back_inserter(list));
  });
}

CSlides::CSlides(IEffectHost* host) : CMenuEffect("slide", host), renderer_(host) {
  Bind("blackSource", blackSource_);
  Bind("pictureNumber", pictureNumber_);
  BindList("picturePaths", picturePaths_, ListItems);
  BindList("playTime", playTime_, ListNumbers);
  BindList("transitionTime", transitionTime_, ListNumbers);
  BindList("transitionEffect", transitionEffect_, ListItems);
  BindList("pictureRotation", pictureRotation_, ListNumbers);
  Bind("textInfos", textInfos_);
  mirror_.SetProperty("vertical", "1");
}

void CSlides::RequireLists() const {
  const auto shortest =
      std::min({std::ssize(picturePaths_), std::ssize(playTime_), std::ssize(transitionTime_),
                std::ssize(transitionEffect_), std::ssize(pictureRotation_)});
  // The shortest list decides, as every slide needs an entry in each. A negative number passes
  // here and becomes zero slides in Count().
  Require(shortest >= pictureNumber_, kInvalidParamValue);
}

// Tells whether the pictures are loaded now; a seek may have loaded them before the first frame.
bool CSlides::LoadPictures() {
  if (!slides_.empty()) return true;
  RequireLists();
  if (pictureNumber_ == 0 || !IsAllocatable(pictureNumber_)) return false;
  const auto count = static_cast<size_t>(pictureNumber_);
  const auto open = [this](const std::string& path, int32_t seconds) {
    return Clip::Timed(Host(), path, Saturate(seconds * kMsPerSecond));
  };
  slides_.resize(count);
  for (size_t i = 0; i < count; ++i) slides_[i].picture = open(picturePaths_[i], playTime_[i]);
  // An arrival lasts as long as the transition before its slide. With three slides,
  // transitionTime_[0] goes to slide 1, [1] to slide 2 and [2] to the black picture, which is kept
  // with slide 0 because Next() wraps round to it.
  slides_[0].arrival = open(blackSource_, transitionTime_[count - 1]);
  for (size_t i = 1; i < count; ++i) slides_[i].arrival = open(picturePaths_[i], transitionTime_[i - 1]);
  LoadCaptions();
  return true;
}

void CSlides::LoadCaptions() {
  const std::vector<std::string> texts = SplitString(textInfos_, "\\");
  // Captions belong to slides by position, so a number that differs drops them all.
  if (texts.size() != slides_.size()) return;
  for (size_t i = 0; i < texts.size(); ++i) {
    TextItem& caption = slides_[i].caption;
    if (ParseTextInfo(caption.info, texts[i])) caption.source = renderer_.Render(caption.info, Recolor::No);
  }
}

size_t CSlides::Count() const { return std::min<size_t>(std::max(pictureNumber_, 0), slides_.size()); }

// A transition without length is a cut, and one longer than its slide never begins.
std::optional<int64_t> CSlides::TransitionStart() const {
  const int32_t length = transitionTime_[current_];
  // A slide of five seconds with a transition of two gives 3: the transition takes up the end of
  // the slide's own time.
  if (length <= 0 || length > playTime_[current_]) return std::nullopt;
  return playTime_[current_] - length;
}

int64_t CSlides::TransitionFrames() const { return transitionTime_[current_] * kFramesPerSecond; }

void CSlides::Enter(size_t index) {
  current_ = index;
  progress_ = {};
  revealed_.Clear();
  finished_ = false;
}

bool CSlides::Seek(uint32_t ms) {
  const ExtendedPrecision precision;  // the pictures may be loaded here
  return Guarded([&] {
    if (ms != 0) LoadPictures();
    if (Count() == 0) return;
    int64_t remaining = ms;
    // With play times of 5 and 4 seconds, 7000 ms leaves 2000 after slide 0 and lands in slide 1.
    // A time equal to a slide's end still belongs to that slide, and one past the whole list
    // leaves the position as it was.
    for (size_t i = 0; i < playTime_.size(); ++i) {
      const int64_t length = std::max(playTime_[i], 0) * kMsPerSecond;
      if (remaining <= length) return SeekInto(i % Count(), static_cast<uint32_t>(remaining));
      remaining -= length;
    }
  });
}

void CSlides::SeekInto(size_t index, uint32_t ms) {
  // What has been played in part must start from its beginning when its turn comes again.
  if (progress_.shown > 0 && index != current_) slides_[current_].picture.Seek(0);
  // Next() must still follow the old slide here, so this comes before Enter.
  if (progress_.transitionFrame) slides_[Next()].arrival.Seek(0);
  Enter(index);
  slides_[index].picture.Seek(ms);
  progress_.shown = ms / kMsPerFrame;

  const std::optional<int64_t> start = TransitionStart();
  if (!start || ms < *start * kMsPerSecond) return;
  // If the transition starts at second 3, 3400 ms is 400 ms into it, or 10 frames; the next read
  // makes it frame 11.
  const auto elapsed = static_cast<uint32_t>(ms - *start * kMsPerSecond);
  slides_[Next()].arrival.Seek(elapsed);
  progress_.transitionFrame = elapsed / kMsPerFrame;
  // This one transition builds on its earlier frames.
  if (TransitionNamed(transitionEffect_[index]) != Graduate) return;
  const int32_t side = GridSide(TransitionFrames());
  // After 2 * side frames every row is full, so more would add nothing. The blocks are picked at
  // random again, so the replay matches in number, not in place.
  for (int32_t frame = 1; frame <= *progress_.transitionFrame && frame <= 2 * side; ++frame) {
    revealed_.Reveal(frame % 2, side);
  }
}

// Moves on to the next slide whenever a picture has ended. A picture that did not open stops the show.
IRawVideoFrame* CSlides::ReadPicture() {
  int wasted = 0;
  while (!finished_ && slides_[current_].picture && wasted < kMaxWastedReads) {
    Clip& picture = slides_[current_].picture;
    if (picture.ReadOn(wasted)) return picture.Frame();
    // The show does not wrap round by itself: after the last slide it stays finished, and Draw
    // leaves the host's frames alone, until Enter is called again.
    finished_ = Next() == 0;
    if (finished_) break;
    // Rewound while `current_` still names the slide that ended: its picture, and the arrival that
    // its transition used.
    picture.Seek(0);
    slides_[Next()].arrival.Seek(0);
    Enter(Next());
  }
  return nullptr;
}

// An arriving picture that ends too soon starts again, and the transition with it.
IRawVideoFrame* CSlides::ReadArrival() {
  Clip& arrival = slides_[Next()].arrival;
  int wasted = 0;
  for (size_t rewinds = 0; arrival && !arrival.ReadOn(wasted); ++rewinds) {
    if (rewinds == Count() || wasted >= kMaxWastedReads) break;
    arrival.Seek(0);
    progress_.transitionFrame = 0;
  }
  // The caller has made sure of a value. It begins at 0, so the first frame drawn is number 1, as
  // Step expects.
  ++*progress_.transitionFrame;
  return arrival.Frame();
}

// Fits a picture to the output and then turns the whole, bars included. NULL on failure.
IRawVideoFrame* CSlides::Arrange(IRawVideoFrame& picture, Letterbox& letterbox, int32_t rotation) {
  if (!letterbox.Prepare(PixelFormatBGRA, MenuSize())) return nullptr;
  IRawVideoFrame* fitted = letterbox.Fit(picture, MenuSize());
  if (!fitted) return nullptr;
  if (rotation == kFlip) {
    mirror_.Process(Context(), 0, fitted);
  } else if (rotation == kTurnLeft || rotation == kTurnRight) {
    const int32_t direction = rotation == kTurnLeft ? CRotate90X::kLeft : CRotate90X::kRight;
    rotator_.SetProperty(CRotate90X::kDirectionProperty, IntToString(direction).c_str());
    rotator_.Process(Context(), 0, fitted);
  }
  return fitted;
}

// False after a failure that ends the frame. A transition without its arriving picture leaves the host's.
bool CSlides::DrawPictures(IRawVideoFrame& frame, IRawVideoFrame& picture, IRawVideoFrame* arrival) {
  // One converter serves both pictures, so the first goes into its own letterbox before the second
  // is converted.
  IRawVideoFrame* from = toBgra_.To(PixelFormatBGRA).Convert(&picture);
  if (from) from = Arrange(*from, pictureBox_, pictureRotation_[current_]);
  if (!from) return false;
  IRawVideoFrame* to = toBgra_.Convert(arrival);
  if (to) {
    to = Arrange(*to, arrivalBox_, pictureRotation_[Next()]);
    if (!to) return false;
  }
  const Transition transition = TransitionNamed(transitionEffect_[current_]);
  if (!progress_.transitionFrame || !transition) {
    CopyPlanes(frame, *from);
  } else if (to) {
    const Size size = CommonSize(PixelsOf(frame).Extent(), MenuSize());
    transition({PixelsOf(*from), PixelsOf(*to), PixelsOf(frame).Part(size), *progress_.transitionFrame,
                TransitionFrames(), revealed_});
  }
  return true;
}

void CSlides::Draw(IRawVideoFrame& frame) {
  RequireLists();
  if (Count() == 0) return;
  if (frame.GetPixelFormat() != PixelFormatBGRA) Raise(ErrBadPixelFormat, "Bad pixel format");
  Require(SizeOf(frame) == MenuSize(), "dimension not match");
  // A lower "pictureNumber" can leave `current_` past the end: index 4 with three slides left
  // becomes 1.
  if (current_ >= Count()) Enter(current_ % Count());

  IRawVideoFrame* picture = ReadPicture();
  if (!picture) return;
  const std::optional<int64_t> start = TransitionStart();
  // A start at second 3 is reached once 75 pictures have been shown, so the 76th is the
  // transition's first. Equality is enough: the count rises by one, and a seek past this point
  // sets the transition itself.
  if (start && !progress_.transitionFrame && progress_.shown == *start * kFramesPerSecond) {
    progress_.transitionFrame = 0;
  }
  ++progress_.shown;
  IRawVideoFrame* arrival = progress_.transitionFrame ? ReadArrival() : nullptr;
  if (DrawPictures(frame, *picture, arrival) && renderer_.Prepare(frame)) {
    renderer_.Draw(frame, slides_[current_].caption, 1);
  }
}

}  // namespace Zolvand
