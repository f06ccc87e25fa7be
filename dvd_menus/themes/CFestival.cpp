#include "dvd_menus/themes/CFestival.h"

#include <algorithm>
#include <vector>

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

constexpr int32_t kColumnsPerStep = 10;

// Only the part of the mask under the clip counts, so at an odd corner the clip's first chroma column or row,
// which begins outside it, is left out.
void DrawClip(const Picture& canvas, const Picture& clip, Point at, Plane mask) {
  const Rect under = Overlap(clip[0].Extent(), mask.Extent(), at.x, at.y).target;
  CopyThroughDark(canvas, clip, at, PlacedMap::OnCanvasGrid(mask.Part(under), {under.x, under.y}));
}

}  // namespace

CFestival::CFestival(IEffectHost* host) : CCaptionedMenu("menu_festival", host) {
  Bind("sourcePath", sourcePath_);
  Bind("backgroundMask", maskPath_);
  Bind("maskBlackWidth", windowSize_.width);
  Bind("maskBlackHeight", windowSize_.height);
  BindText("maskBlackPosition", "", [this](const std::string& text) {
    if (const std::vector<int32_t> numbers = ListNumbers(text); numbers.size() == 2) {
      windowCorner_ = {numbers[0], numbers[1]};
    }
  });
  Bind("startLoopFrameCount", fullSizeFrames_);
}

bool CFestival::Initialize() {
  clip_ = Clip::Open(Host(), sourcePath_);
  mask_ = Clip::Open(Host(), maskPath_);
  captions_.Build(Recolor::No);  // rendered, but this theme never draws them
  return true;
}

void CFestival::Draw(IRawVideoFrame& frame) {
  if (!mask_.Next()) return;
  CountFrame();
  if (!clip_.Next()) return;
  if (FrameNumber() > fullSizeFrames_) shrinking_ = true;
  // The last step is not taken: the clip keeps the size that it had before the window's.
  const Size wanted = WantedSize();
  if (!(shrinking_ && wanted == windowSize_ && scaler_)) clipSize_ = wanted;
  if (shrinking_ && clipSize_.Empty()) return;  // to a scaler, 0 would mean the clip's full size
  IRawVideoFrame* scaled = scaler_.To(frame.GetPixelFormat(), clipSize_).Convert(clip_.Frame());
  if (scaled) DrawClip(Picture(frame), Picture(*scaled), Corner(), PlaneOf(*mask_.Frame(), 0));
}

Point CFestival::Shrinkage() const {
  const auto [width, height] = MenuSize();
  const int32_t rowsPerStep = width == 0 ? 0 : Saturate(int64_t{kColumnsPerStep} * height / width);
  const int32_t steps = WrappingSub(FrameNumber(), fullSizeFrames_);
  return {WrappingMul(kColumnsPerStep, steps), WrappingMul(rowsPerStep, steps)};
}

Size CFestival::WantedSize() const {
  if (FrameNumber() <= fullSizeFrames_) return MenuSize();
  const Point lost = Shrinkage();
  return {std::max(WrappingSub(MenuSize().width, lost.x), windowSize_.width),
          std::max(WrappingSub(MenuSize().height, lost.y), windowSize_.height)};
}

Point CFestival::Corner() const {
  if (!shrinking_) return {};
  const Point lost = Shrinkage();
  return {std::min(lost.x, windowCorner_.x), std::min(lost.y, windowCorner_.y)};
}

}  // namespace Zolvand
