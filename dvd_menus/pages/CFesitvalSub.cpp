/*
 * Draws several clips that travel from start positions toward end positions and show through the
 * dark areas of a mask clip. Initialize turns the text parameters into points and clips once; a
 * list that does not fit the count stays missing, and Draw refuses to go on without all three.
 * Each Draw moves the clips, the mask and the frame number on together and works out every
 * position anew from that number.
 */
#include "dvd_menus/pages/CFesitvalSub.h"

#include <algorithm>

#include "dvd_menus/toolkit/motion.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

std::optional<std::vector<Point>> ParsePoints(const std::string& list, int32_t count) {
  const std::vector<int32_t> numbers = ListNumbers(list);
  // Two numbers make a point, so a count of 2 needs four: 10, 20, 30, 40 become (10, 20) and (30,
  // 40). Doubling in 64 bits cannot overflow.
  if (std::ssize(numbers) != 2 * int64_t{count}) return std::nullopt;
  std::vector<Point> points;
  for (size_t i = 0; i < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
  return points;
}

std::optional<std::vector<Clip>> OpenClips(IEffectHost* host, const std::string& list, int32_t count) {
  const std::vector<std::string> paths = ListItems(list);
  if (std::ssize(paths) != count || !IsAllocatable(count)) return std::nullopt;
  std::vector<Clip> clips;
  clips.reserve(paths.size());
  for (const std::string& path : paths) clips.push_back(Clip::Open(host, path));
  return clips;
}

// The mask stays where it is, but a chroma sample reads it under the clip's luma pixel that it belongs to.
PlacedMap MaskFor(Plane mask, Point clipCorner) {
  // A clip at x = 5 gets a chroma offset of -1, one at x = 4 gets 0.
  return {.values = mask, .lumaCorner = {}, .chromaCorner = {-(clipCorner.x % 2), -(clipCorner.y % 2)}};
}

}  // namespace

CFestivalSub::CFestivalSub(IEffectHost* host) : CMenuEffect("submenu_festival", host) {
  Bind("additionSourceNumber", count_);
  Bind("additionSourcePaths", paths_);
  BindOpenedAtOnce("backgroundMask", mask_);
  Bind("moveFormulas", formula_);
  Bind("moveSpeeds", speed_);
  Bind("startPositions", startPositions_);
  Bind("endPositions", endPositions_);
}

bool CFestivalSub::Initialize() {
  ParseLists();
  return true;
}

void CFestivalSub::ParseLists() {
  // Anything but two numbers leaves both factors as they were, zero at first.
  if (const std::vector<int32_t> numbers = ListNumbers(formula_); numbers.size() == 2) {
    formulaK_ = numbers[0];
    formulaB_ = numbers[1];
  }
  starts_ = ParsePoints(startPositions_, count_);
  ends_ = ParsePoints(endPositions_, count_);
  clips_ = OpenClips(Host(), paths_, count_);
}

void CFestivalSub::Draw(IRawVideoFrame& frame) {
  Require(starts_ && ends_ && clips_, "Invalid Param Info");
  const std::span<Clip> clips = UpToCount(*clips_, count_);
  // Everything advances before the early return below, so a frame that is not drawn does not put
  // clips, mask and motion out of step.
  for (Clip& clip : clips) clip.Next();
  mask_.Next();
  CountFrame();
  if (!scaler_.To(frame.GetPixelFormat(), ScaledSize(frame)) || !mask_.Frame()) return;
  const Picture canvas(frame);
  const Plane mask = PlaneOf(*mask_.Frame(), 0).Part(canvas[0].Extent());
  for (size_t i = 0; i < clips.size(); ++i) {
    const Point at = Position(i);
    if (IRawVideoFrame* scaled = scaler_.Convert(clips[i].Frame())) {
      CopyThroughDark(canvas, Picture(*scaled), at, MaskFor(mask, at));
    }
  }
}

Point CFestivalSub::Position(size_t index) const {
  const Point free =
      StraightPosition((*starts_)[index], speed_, formulaK_, formulaB_, Backward(FrameNumber()));
  return HoldLeftAndUp(free, (*ends_)[index]);
}

}  // namespace Zolvand
