#include "video_effects/transitions/CJxRollEffect.h"

#include <cmath>

#include "framework/arithmetic.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

// The roll is this many times narrower than the frame.
constexpr int32_t kRollDivisor = 10;

// The gain of each of the roll's columns, from 1 at its edges to 3 in its middle. `span` is even.
std::span<const double> Gains(int32_t span, Scratch<double>& scratch) {
  const std::span<double> gains = scratch.TakeRow(span + 1);
  for (int32_t i = 0; i <= span / 2; ++i) {
    gains[i] = gains[span - i] = 1 + 2 * std::sin(static_cast<double>(i) / span * kHalfCircle);
  }
  return gains;
}

// Shows the colours of `picture` mirrored and brightened. At the end time the roll's last column lies outside
// the frame, and its partner, the first, stays as it is.
void Reflect(Pixels roll, Pixels picture, std::span<const double> gains) {
  const auto columns = static_cast<int32_t>(gains.size());
  Vectorized([=] {
    for (int32_t y = 0; y < roll.rows; ++y) {
      const auto out = roll.Row(y);
      const auto in = picture.Row(y);
      for (int32_t x = columns - roll.width; x < roll.width; ++x) {
        const auto lit = [&](int32_t channel) { return ClampByte(static_cast<int32_t>(channel * gains[x])); };
        const Pixel mirrored = in[columns - 1 - x];
        out[x] = out[x].WithColor(lit(mirrored.B()), lit(mirrored.G()), lit(mirrored.R()));
      }
    }
  });
}

void Roll(const Stage& stage, Scratch<double>& scratch) {
  const int32_t width = stage.Width();
  const int32_t span = (width / kRollDivisor) & ~1;
  const int32_t left = Trunc(std::min(stage.elapsed, stage.length) * (width - span) / stage.length);
  stage.ShowColumns(stage.to, 0, left);
  stage.ShowColumns(stage.from, left, width - left);
  if (span == 0) return;
  const Rect roll{left, 0, span + 1, stage.Height()};
  Reflect(stage.canvas.Part(roll), stage.from.Part(roll), Gains(span, scratch));
}

}  // namespace

bool CJxRollEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) {
  return Paint("Roll", dst, from, to, pos, [this](const Stage& stage) { Roll(stage, gains_); });
}

}  // namespace Zolvand
