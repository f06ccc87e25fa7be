#include "video_effects/blocks/CMosaicVideoImageEffect.h"

#include <algorithm>
#include <utility>

#include "framework/imaging/luma_driven.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

// Of this many luma columns, only the first one's chroma takes the cell's colour.
constexpr int32_t kGroup = 4;

// Cells start at `begin` and follow each other while they start before `end`, which is the far corner rounded
// down to a whole cell.
Interval CellStarts(uint32_t corner, uint32_t otherCorner, int64_t cell) {
  const auto [low, high] = std::minmax(corner, otherCorner);
  return {static_cast<int32_t>(low), static_cast<int32_t>(high / cell * cell)};
}

// One row of cells, which all take the value of their top-left pixel.
template <class T>
void FillCells(View<T> band, Interval starts, int32_t cell) {
  const std::span<T> first = band.Row(0);
  int32_t end = starts.begin;
  while (end < starts.end) {
    const int32_t start = std::exchange(end, std::min(end + cell, band.width));
    std::fill(first.begin() + start, first.begin() + end, T{first[start]});
  }
  for (int32_t y = 1; y < band.rows; ++y) {
    std::copy(first.begin() + starts.begin, first.begin() + end, band.Row(y).begin() + starts.begin);
  }
}

// The same for a chroma plane, where the columns between the groups' first ones keep their values.
void FillChromaCells(LumaDriven<uint8_t> plane, Interval rows, Interval starts, int32_t cell) {
  const int32_t top = rows.begin >> plane.shift.v;
  const int32_t h = plane.shift.h;
  const Plane band =
      plane.samples.Part({0, top, plane.samples.width, ((rows.end - 1) >> plane.shift.v) - top + 1});
  if (band.Empty()) return;
  uint8_t* const first = band.data;
  Interval written{starts.begin >> h, 0};
  for (int32_t start = starts.begin; start < starts.end; start += cell) {
    for (int32_t x = start; x < std::min(start + cell, plane.CoveredWidth()); x += kGroup) {
      first[x >> h] = first[start >> h];
      written.end = (x >> h) + 1;
    }
  }
  const auto between = static_cast<uint8_t>((std::min(cell, kGroup) - 1) >> h);
  Vectorized([=] {
    for (int32_t y = 1; y < band.rows; ++y) {
      uint8_t* const row = band.Row(y).data();
      uint8_t place = 0;
      for (int32_t x = written.begin; x < written.end; ++x, ++place) {
        const uint8_t kept = (place & between) != 0 ? 0xFF : 0;
        row[x] = (row[x] & kept) | (first[x] & ~kept);
      }
    }
  });
}

template <class T>
void FillBand(LumaDriven<T> plane, Interval rows, Interval starts, int32_t cell) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    if (plane.index != 0) return FillChromaCells(plane, rows, starts, cell);
  }
  FillCells(plane.samples.Part({0, rows.begin, plane.samples.width, rows.end - rows.begin}), starts, cell);
}

}  // namespace

CMosaicVideoImageEffect::CMosaicVideoImageEffect()
    : CBasedVideoImageEffect("mosaic"), packed_(PackedKernelsAllowed()) {
  Bind("mosaic_x1", "0", x1_);
  Bind("mosaic_y1", "0", y1_);
  Bind("mosaic_x2", "0", x2_);
  Bind("mosaic_y2", "0", y2_);
  Bind("mosaic_step", "0", step_);
}

void CMosaicVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  ForEachColorPlane(*frame, [&]<class T>(LumaDriven<T> plane) {
    // Only the plain BGRA kernel makes cells of two pixels.
    if (step_ < (std::is_same_v<T, Pixel> && !packed_ ? 1U : 2U)) return;
    if (int64_t{std::max(x1_, x2_)} > plane.picture.width ||
        int64_t{std::max(y1_, y2_)} > plane.picture.height) {
      return;
    }
    const int64_t side = int64_t{1} << step_ % 32;
    const Interval columns = CellStarts(x1_, x2_, side);
    const Interval rows = CellStarts(y1_, y2_, side);
    if (columns.Empty()) return;
    const auto cell = static_cast<int32_t>(side);
    for (int32_t top = rows.begin; top < rows.end; top += cell) {
      FillBand(plane, {top, std::min(top + cell, rows.end)}, columns, cell);
    }
  });
}

}  // namespace Zolvand
