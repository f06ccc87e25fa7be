/*
 * Draws single frames of the transitions: each function combines the old and the new picture into
 * `out` for a stage that the caller supplies. They keep nothing between frames except for the
 * random blocks, whose RevealedMap gains blocks with each call and so needs one call per frame,
 * with alternating parity. PerspectiveTransition writes only where the card lies; elsewhere `out`
 * keeps what it held.
 */
#include "dvd_menus/slides/slide_transitions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/imaging/vectorized.h"
#include "framework/random.h"

namespace Zolvand {
namespace {

constexpr int32_t kSpiralSide = 6;
// Each block's place in the spiral.
constexpr int32_t kSpiralOrder[kSpiralSide][kSpiralSide] = {{15, 14, 13, 12, 11, 10},  //
                                                            {16, 29, 28, 27, 26, 9},   //
                                                            {17, 30, 35, 34, 25, 8},   //
                                                            {18, 31, 32, 33, 24, 7},   //
                                                            {19, 20, 21, 22, 23, 6},   //
                                                            {0, 1, 2, 3, 4, 5}};

constexpr int32_t kHighlightRadius = 8;
constexpr double kHighlightPeak = 80;

constexpr int32_t kStrips = kStripSteps / 2;

// Callers may ask for more columns than are left and rely on Part to trim the area.
Pixels Columns(Pixels pixels, int32_t x, int32_t count) { return pixels.Part({x, 0, count, pixels.rows}); }

// Takes a pixel from `revealed` where `isSwept(its offset to the right of the centre, its offset down)`.
template <class IsSwept>
void Sweep(Pixels base, Pixels out, Pixels revealed, IsSwept isSwept) {
  const Point center{out.width / 2, out.rows / 2};
  Vectorized([=] {
    for (int32_t y = 0; y < out.rows; ++y) {
      const Pixel* before = base.Row(y).data();
      const Pixel* after = revealed.Row(y).data();
      Pixel* row = out.Row(y).data();
      for (int32_t x = 0; x < out.width; ++x) {
        const uint32_t covered = before[x].word;
        const uint32_t uncovered = after[x].word;
        row[x].word = isSwept(x - center.x, y - center.y) ? uncovered : covered;
      }
    }
  });
}

double TanOf(double degrees) { return std::tan(degrees * std::numbers::pi / 180); }

// Takes a block of a square grid from `revealed` where `isShown(column, row)`. The grid overhangs the frame.
template <class IsShown>
void DrawBlocks(Pixels base, Pixels out, Pixels revealed, int32_t side, IsShown isShown) {
  // Rounding up lets `side` blocks cover the frame and keeps column and row below `side` for the
  // tables that `isShown` reads. A width of 720 and a side of 6 give blocks of 121, the last one
  // cut to 115.
  const Size block{out.width / side + 1, out.rows / side + 1};
  for (int32_t row = 0; row * block.height < out.rows; ++row) {
    for (int32_t column = 0; column * block.width < out.width; ++column) {
      const Rect area{column * block.width, row * block.height, block.width, block.height};
      Copy(out.Part(area), (isShown(column, row) ? revealed : base).Part(area));
    }
  }
}

void Highlight(Pixels out, int32_t center) {
  for (int32_t offset = -kHighlightRadius; offset <= kHighlightRadius; ++offset) {
    const double nearness = 1 - static_cast<double>(std::abs(offset)) / kHighlightRadius;
    // At offset 4 the nearness is 0.5 and the gain 20; at 8 it is 0. The gain goes to each byte of
    // a pixel, alpha included.
    const int32_t gain = Trunc(kHighlightPeak * nearness * nearness);
    Transform(ViewAs<uint8_t>(Columns(out, center + offset, 1)),
              [gain](uint8_t value) { return ClampByte(value + gain); });
  }
}

struct CardRow {
  int32_t target;
  int32_t width;
};

// Where a row of the card lands and how wide it looks; nothing while the card is thinner than two rows.
std::optional<CardRow> PerspectiveRowMap(double openness, int32_t row, Size half, Card mode) {
  const int32_t visibleHalf = Trunc(half.height * openness);
  if (visibleHalf == 0) return std::nullopt;
  // Half open, a 640 x 480 card has a visible half of 120 rows and a widening of 2.67. As it
  // unfolds, row 0 lands on row 120 and is 320 wide, the middle row keeps 640 and the bottom row
  // nears 960.
  const double widening = 2 * (1 - openness) * half.width / visibleHalf;
  const int32_t fromFarEdge = mode == Card::Unfolds ? row : 2 * half.height - row;
  return CardRow{Trunc(half.height + (row - half.height) * openness),
                 Trunc(widening * fromFarEdge * openness + 2 * openness * half.width)};
}

// Scales a row about its middle. Both ways lead toward the middle, so neither leaves the row.
void ScaleRow(std::span<Pixel> out, std::span<Pixel> source, int32_t newWidth) {
  const auto width = static_cast<int32_t>(out.size());
  const int32_t middle = width / 2;
  const double ratio = static_cast<double>(newWidth) / width;
  if (newWidth < width) {
    // Shrinking from 640 to 320 sends x = 0 to 160 and x = 639 to 479, and leaves `out` alone
    // beyond these. Growing must look up a source for each target instead, or gaps would remain.
    for (int32_t x = 0; x < width; ++x) out[static_cast<int32_t>(middle + ratio * (x - middle))] = source[x];
  } else {
    for (int32_t x = 0; x < width; ++x) out[x] = source[static_cast<int32_t>(middle + (x - middle) / ratio)];
  }
}

}  // namespace

// The hand runs clockwise from twelve o'clock, and each quarter compares a pixel's slope with the
// hand's. At 45 degrees the limit is 1: offset (10, -20) has slope 2 and is swept, (20, -10) has
// 0.5 and is not. Each test settles x == 0 before it divides.
void ClockWipe(Pixels base, Pixels out, Pixels revealed, double degrees) {
  const auto sweep = [&](auto isSwept) { Sweep(base, out, revealed, isSwept); };
  if (degrees <= 90) {
    sweep([hand = TanOf(90 - degrees)](double x, double y) {
      return y <= 0 && (x == 0 || (x > 0 && -y / x >= hand));
    });
  } else if (degrees <= 180) {
    sweep([hand = TanOf(degrees - 90)](double x, double y) {
      return (x >= 0 && y <= 0) || (x > 0 && y / x <= hand);
    });
  } else if (degrees <= 270) {
    sweep([hand = TanOf(270 - degrees)](double x, double y) { return x >= 0 || (y >= 0 && y / -x >= hand); });
  } else {
    sweep([hand = TanOf(degrees - 270)](double x, double y) { return x >= 0 || y >= 0 || y / x <= hand; });
  }
}

void RevealedMap::Reveal(int32_t parity, int32_t side) {
  if (side != side_) {
    blocks_.assign(static_cast<size_t>(side) * side, false);
    countInRow_.assign(side, 0);
    side_ = side;
  }
  RandomGenerator& random = ThreadRandom();
  for (int32_t row = parity; row < side; row += 2) {
    // A full row must be skipped, or the search for a free block below would never end.
    if (countInRow_[row] == side) continue;
    int32_t column = random.Next() % side;
    while (Has(column, row)) column = random.Next() % side;
    blocks_[row * side + column] = true;
    ++countInRow_[row];
  }
}

void RandomBlocks(Pixels base, Pixels out, Pixels revealed, RevealedMap& map, int32_t parity, int32_t side) {
  map.Reveal(parity, side);
  DrawBlocks(base, out, revealed, side, [&](int32_t column, int32_t row) { return map.Has(column, row); });
}

void SpiralBlocks(Pixels blocks, Pixels out, Pixels base, int32_t count) {
  // A count of 10 shows the bottom row, places 0 to 5, and the four blocks above its right end,
  // places 6 to 9.
  DrawBlocks(base, out, blocks, kSpiralSide,
             [count](int32_t column, int32_t row) { return kSpiralOrder[row][column] < count; });
}

void CurlStrip(Pixels left, Pixels out, Pixels base, int32_t column) {
  Copy(Columns(out, 0, column), left);
  CopyRows(Columns(out, column, out.width), Columns(base, column, out.width));
  // The roll shows the back of what it has taken up.
  const int32_t rolled = std::min({kCurlWidth, column + 1, out.width - column});
  // Mirrors the base about `column`: with the curl at 100, column 103 shows base column 97. The
  // bounds on `rolled` keep both indexes inside the row.
  for (int32_t y = 0; y < out.rows; ++y) {
    for (int32_t i = 0; i < rolled; ++i) out.Row(y)[column + i] = base.Row(y)[column - i];
  }
  Highlight(out, column + kCurlWidth / 2);
}

void Strips(Pixels base, Pixels out, Pixels strips, int32_t step) {
  const int32_t width = out.width / kStrips;
  // The leading strip has come this far; each strip before it in the picture lies two places behind.
  const bool closing = step > kStrips;
  const int32_t lead = closing ? kStripSteps - step : step;
  const int32_t leadStrip = closing ? lead : kStrips;
  CopyRows(out, base);
  if (closing) Copy(Columns(out, lead * width, out.width), Columns(strips, lead * width, out.width));
  // While opening, a lead of 5 puts strips kStrips, kStrips - 1 and kStrips - 2 at places 5, 3 and
  // 1. While closing, a lead of 4 puts strips 4, 3 and 2 at places 4, 2 and 0, so strip 4 is home
  // and the others still have to travel.
  for (int32_t i = 0; 2 * i <= lead; ++i) {
    Copy(Columns(out, (lead - 2 * i) * width, width), Columns(strips, (leadStrip - i) * width, width));
  }
}

void PerspectiveTransition(Pixels first, Pixels out, Pixels second, double openness, Card mode) {
  const Pixels source = mode == Card::FoldsAway ? first : second;
  for (int32_t y = 0; y < out.rows; ++y) {
    // Several source rows can land on one target row while the card is partly open; the last one
    // stays.
    if (const auto row = PerspectiveRowMap(openness, y, {out.width / 2, out.rows / 2}, mode)) {
      ScaleRow(out.Row(row->target), source.Row(y), row->width);
    }
  }
}

}  // namespace Zolvand
