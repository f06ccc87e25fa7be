/*
 * Squeezes one picture vertically about the middle of the canvas, by the cosine of the card's
 * angle, and clears the rows above and below. Past a quarter circle the second picture is the
 * face.
 */
#include "video_effects/transitions/CJxTurnEffect.h"

#include <cmath>

#include "framework/arithmetic.h"

namespace Zolvand {
namespace {

// The card keeps turning past the end time. The background is black with alpha 0.
void TurnCard(const Stage& stage) {
  const double angle = stage.Progress() * kHalfCircle;
  const bool flipped = angle > kQuarterCircle;
  // Folds the angle back, so the face grows again: 135 degrees become 45.
  const double tilt = flipped ? kQuarterCircle - (angle - kQuarterCircle) : angle;
  const Pixels face = flipped ? stage.to : stage.from;

  const int32_t height = stage.Height();
  const int32_t half = height / 2;
  const int32_t top = half - Trunc(std::cos(tilt) * half);
  const int32_t bottom = height - top;
  Fill(PaddingOf(stage.canvas), 0);
  for (int32_t y = 0; y < height; ++y) {
    const Pixels row = stage.canvas.Part(Rect{0, y, stage.Width(), 1});
    if (y < top || y >= bottom) {
      Fill(ViewAs<uint8_t>(row), 0);
    } else {
      // With a height of 100 at 45 degrees, rows 15..84 show the card, and take face rows 0..98.
      // Here top <= y < bottom, so the divisor is not zero.
      const int32_t faceRow = Trunc(static_cast<double>(y - top) * height / (bottom - top));
      const Pixels shown = face.Part(Rect{0, faceRow, stage.Width(), 1});
      Copy(row, shown);
      CopyPadding(row, shown);
    }
  }
}

}  // namespace

bool CJxTurnEffect::Blend(IRawVideoFrame* dst, IRawVideoFrame* from, IRawVideoFrame* to, int32_t pos) {
  return Paint("Turn", dst, from, to, pos, TurnCard);
}

}  // namespace Zolvand
