#include "video_effects/transitions/JxClockEffect.h"

#include <cmath>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

// The hand's angles, clockwise from twelve.
constexpr double kThreeOClock = kQuarterCircle;
constexpr double kNineOClock = 4.712388975;
constexpr double kTwelveOClock = 6.2831853;

// A hand this close to an axis lies on it.
constexpr double kTolerance = 0.0001;

bool IsEqual(double a, double b) { return std::abs(a - b) < kTolerance; }

// The columns of a row that the hand has passed: those before `lead`, and those from `begin` up to `end`.
struct Swept {
  int32_t lead = 0;
  int32_t begin = 0;
  int32_t end = 0;
};

// In each of these, `rise` is the height of the row above the centre; the centre's own row counts as below.
Swept BeforeThree(double angle, int32_t width, int32_t rise) {
  if (rise <= 0) return {};
  const int32_t center = width / 2;
  return {0, center, center + std::min(Trunc(std::tan(angle) * rise), width - center)};
}

Swept AfterThree(double angle, int32_t width, int32_t rise) {
  const int32_t center = width / 2;
  if (rise > 0 || std::abs(angle - kQuarterCircle) <= kTolerance) return {0, center, width};
  if (angle <= kTolerance) return {};
  return {0, center + std::clamp(Trunc(-rise / std::tan(angle)), -center, width - center), width};
}

Swept AfterNine(double angle, int32_t width, int32_t rise) {
  if (rise <= 0) return {0, 0, width};
  const int32_t center = width / 2;
  if (IsEqual(angle, 0)) return {0, center, width};
  return {std::max(Trunc(center - rise / std::tan(angle)), 0), center, width};
}

Swept SweptBy(double angle, int32_t width, int32_t rise) {
  if (angle < kThreeOClock) return BeforeThree(angle, width, rise);
  if (angle < kNineOClock) return AfterThree(angle - kThreeOClock, width, rise);
  return AfterNine(angle - kNineOClock, width, rise);
}

void Sweep(const Stage& stage) {
  const double angle = 2 * (stage.Progress() * kHalfCircle);
  const bool fullCircle = angle >= kTwelveOClock || IsEqual(angle - kNineOClock, kQuarterCircle);
  if (fullCircle) return stage.ShowWhole(stage.to);
  for (int32_t y = 0; y < stage.Height(); ++y) {
    const auto show = [&](Pixels picture, int32_t begin, int32_t end) {
      stage.Show(picture, {begin, y, end - begin, 1});
    };
    const Swept swept = SweptBy(angle, stage.Width(), stage.Height() / 2 - y);
    show(stage.to, 0, swept.lead);
    show(stage.from, swept.lead, swept.begin);
    show(stage.to, swept.begin, swept.end);
    show(stage.from, swept.end, stage.Width());
  }
  CopyPadding(stage.canvas, stage.from);
}

}  // namespace

bool CJxClockEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) {
  return Paint("clock", dst, from, to, pos, Sweep);
}

}  // namespace Zolvand
