#include "dvd_menus/themes/CStacking.h"

#include <algorithm>
#include <cmath>

#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {
namespace {

constexpr double kTilt = -0.2617993877991494;  // 15 degrees counter-clockwise
const double kSin = std::sin(kTilt);
const double kCos = std::cos(kTilt);

// The inset is measured in steps, and loses one with each frame.
constexpr Size kStep{6, 4};
constexpr int32_t kStartSteps = 120;
constexpr int32_t kShrinkFrames = 60;

constexpr Point kOutside{-1, -1};

Size InsetSize(int32_t frameNumber) {
  const int32_t steps = kStartSteps - std::clamp(frameNumber, 0, kShrinkFrames);
  return {steps * kStep.width, steps * kStep.height};
}

// For each pixel around the inset's centre, which is the map's too, the pixel of the inset that it shows.
View<Point> BuildTiltMap(Scratch<Point>& memory, Size inset) {
  // Truncation toward zero lets the inset reach a pixel beyond its left and top edges.
  constexpr int32_t kMargin = 2;
  const Point half{inset.width / 2, inset.height / 2};
  const Point reach{Trunc(half.x * kCos - half.y * kSin) + kMargin,
                    Trunc(half.y * kCos - half.x * kSin) + kMargin};
  const View<Point> map = memory.Take({2 * reach.x + 1, 2 * reach.y + 1});
  for (int32_t dy = -reach.y; dy <= reach.y; ++dy) {
    Point* row = &map.Row(reach.y + dy)[reach.x];
    for (int32_t dx = -reach.x; dx <= reach.x; ++dx) {
      const auto x = static_cast<int32_t>(dx * kCos + dy * kSin + half.x);
      const auto y = static_cast<int32_t>(dy * kCos - dx * kSin + half.y);
      row[dx] = x >= 0 && x < inset.width && y >= 0 && y < inset.height ? Point{x, y} : kOutside;
    }
  }
  return map;
}

void DrawTilted(const Picture& canvas, const Picture& inset, View<Point> map, Point centre) {
  const Rect placed{centre.x - map.width / 2, centre.y - map.rows / 2, map.width, map.rows};
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const Plane samples = canvas[plane];
    const Plane source = inset[plane];
    const int32_t shift = Picture::Scale(plane) / 2;
    const Rect area = Intersection({0, 0, samples.width, samples.rows}, SamplesWithin(placed, plane));
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
      const Point* origins = map.Row((y << shift) - placed.y).data();
      uint8_t* row = samples.Row(y).data();
      for (int32_t x = area.x; x < area.x + area.width; ++x) {
        const Point from = origins[(x << shift) - placed.x];
        if (const uint8_t* sample = source.Find({from.x >> shift, from.y >> shift})) row[x] = *sample;
      }
    }
  }
}

// The margin beside the inset is halved toward zero, also when it is negative.
int32_t Centre(int32_t menu, int32_t inset) {
  return static_cast<int32_t>((int64_t{menu} - inset) / 2) + inset / 2;
}

}  // namespace

CStacking::CStacking(IEffectHost* host) : CCaptionedMenu("menu_stacking", host) {
  Bind("sourcePath", sourcePath_);
  AcceptText("backgroundMask");
}

bool CStacking::Initialize() {
  clips_.Open(Host(), sourcePath_, {0.5});
  return true;
}

void CStacking::Draw(IRawVideoFrame& frame) {
  if (!clips_.Next()) return;
  const Size size = InsetSize(CountFrame());
  IRawVideoFrame* background = clips_.Scaled(0, frame.GetPixelFormat(), ScaledSize(frame));
  IRawVideoFrame* inset = clips_.Scaled(1, frame.GetPixelFormat(), size);
  if (!background || !inset) return;
  const View<Point> map = tiltMap_.Get(size, [&] { return BuildTiltMap(mapMemory_, size); });
  CopyPlanes(frame, *background);
  DrawTilted(Picture(frame), Picture(*inset), map,
             {Centre(MenuSize().width, size.width), Centre(MenuSize().height, size.height)});
}

}  // namespace Zolvand
