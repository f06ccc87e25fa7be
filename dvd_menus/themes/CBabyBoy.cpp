#include "dvd_menus/themes/CBabyBoy.h"

#include <algorithm>

#include "dvd_menus/toolkit/motion.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

constexpr int32_t kRadius = 100;
constexpr Size kDiscSize{2 * kRadius, 2 * kRadius};

// The path of the disc's centre.
constexpr int32_t kStartColumn = -700;
constexpr int32_t kColumnsPerFrame = 5;
constexpr Point kRest{200, 200};

void PaintDisc(Plane map) {
  for (int32_t y = 0; y < map.rows; ++y) {
    for (int32_t x = 0; x < map.width; ++x) {
      const int32_t dx = x - kRadius;
      const int32_t dy = y - kRadius;
      map.Row(y)[x] = dx * dx + dy * dy <= kRadius * kRadius ? 255 : 0;
    }
  }
}

Point DiscCorner(int32_t frameNumber) {
  const int32_t column = std::min(Advance(kStartColumn, kColumnsPerFrame, frameNumber), kRest.x);
  return {WrappingSub(column, kRadius), kRest.y - kRadius};
}

// The step grows with the caption's own age, not with the frame number.
void AccelerateFromStartFrame(TextInfo& info, int32_t frameNumber, size_t index) {
  AccelerateRight(info, WrappingSub(frameNumber, info.startFrame), index);
}

}  // namespace

CBabyBoy::CBabyBoy(IEffectHost* host) : CCaptionedMenu("menu_babyboy", host) {
  Bind("sourcePath", sourcePath_);
}

bool CBabyBoy::Initialize() {
  disc_ = discMemory_.Take(kDiscSize);
  PaintDisc(disc_);
  clip_ = Clip::Open(Host(), sourcePath_);
  captions_.Build();
  return true;
}

void CBabyBoy::Draw(IRawVideoFrame& frame) {
  if (!clip_.Next()) return;
  IRawVideoFrame* scaled = scaler_.To(frame.GetPixelFormat(), kDiscSize).Convert(clip_.Frame());
  if (!scaled) return;
  const Point at = DiscCorner(CountFrame());
  BlendThrough(Picture(frame), Picture(*scaled), at, PlacedMap::OnCanvasGrid(disc_, at));
  DrawCaptions(frame, {.motion = AccelerateFromStartFrame});
}

}  // namespace Zolvand
