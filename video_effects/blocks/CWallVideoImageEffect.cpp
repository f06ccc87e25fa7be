/*
 * Works on each colour plane in three steps whose order matters. Shrink fills the top-left tile,
 * RepeatColumns extends it to the right, and RepeatRows then copies those finished rows downwards.
 * The first two share one column table, which each refills for itself.
 */
#include "video_effects/blocks/CWallVideoImageEffect.h"

#include <algorithm>

#include "framework/arithmetic.h"
#include "framework/imaging/gather.h"
#include "framework/imaging/luma_driven.h"
#include "zolvand/platform.h"

// Everything happens in place, and a chroma sample moves again with each pixel of its block.
namespace Zolvand {
namespace {

// The tiles along one axis. Fewer than one, or a count that is not a number, is one.
class Tiling {
 public:
  Tiling(int32_t length, double tiles) {
    const double count = tiles > 1 ? tiles : 1;
    // For 640 pixels and 3 tiles the tile is 213 wide and the step 768, so column 10 reads column
    // 30. More tiles than pixels give a tile of 0.
    tile_ = Trunc(length * 256.0 / count) >> 8;
    step_ = Trunc(count * 256);
  }

  int32_t Tile() const { return tile_; }
  int64_t Source(int32_t i) const { return i * step_ >> 8; }

 private:
  int32_t tile_;
  int64_t step_;
};

template <class T>
void Shrink(LumaDriven<T> plane, Tiling across, Tiling down, std::span<int32_t> columns) {
  const int32_t last = across.Tile() - 1;
  const int32_t count = plane.NearestColumn(last) + 1;
  for (int32_t i = 0; i < count; ++i) {
    // A chroma block can reach past the tile, so its last pixel is held to the tile's last column.
    columns[i] = plane.NearestColumn(across.Source(std::min(plane.LastPixelOf(i), last)));
  }
  for (int32_t y = 0; y < std::min(down.Tile(), plane.CoveredHeight()); ++y) {
    // The step is at least 256, so the source row is never above the row being written.
    const T* source = plane.samples.Row(plane.NearestRow(down.Source(y))).data();
    GatherRow(plane.samples.Row(y >> plane.shift.v).data(), source, columns.data(), count);
  }
}

template <class T>
void RepeatColumns(LumaDriven<T> plane, Size tile, std::span<int32_t> columns) {
  if (tile.width >= plane.CoveredWidth()) return;
  // A chroma sample straddling the tile's edge goes to the next tile: at width 213 with halved
  // chroma, sample 106 is refilled from 213 % 213 = 0.
  const int32_t first = tile.width >> plane.shift.h;
  const int32_t count = plane.samples.width - first;
  for (int32_t i = 0; i < count; ++i) {
    columns[i] = plane.NearestColumn(plane.LastPixelOf(first + i) % tile.width);
  }
  for (int32_t y = 0; y <= plane.NearestRow(tile.height - 1); ++y) {
    T* const row = plane.samples.Row(y).data();
    GatherRow(row + first, row, columns.data(), count);
  }
}

// Rows take their padding with them.
template <class T>
void RepeatRows(LumaDriven<T> plane, int32_t tileHeight) {
  for (int32_t y = tileHeight; y < plane.CoveredHeight(); ++y) {
    T* const to = plane.samples.Row(y >> plane.shift.v).data();
    const T* from = plane.samples.Row(plane.NearestRow(y % tileHeight)).data();
    // A tile height of 1 with halved chroma maps row 0 onto itself.
    if (to != from) ZolvandMemCopy(to, from, static_cast<int32_t>(plane.samples.stride));
  }
}

}  // namespace

CWallVideoImageEffect::CWallVideoImageEffect() : CBasedVideoImageEffect("videowall") {
  Bind("videowall_horiTiles", "3", across_);
  Bind("videowall_verTiles", "3", down_);
}

void CWallVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  ForEachColorPlane(*frame, [&](auto plane) {
    const Tiling across(plane.picture.width, across_);
    const Tiling down(plane.picture.height, down_);
    // RepeatRows would otherwise take a remainder by 0. A zero width only skips the horizontal
    // steps.
    if (down.Tile() == 0) return;
    if (across.Tile() != 0) {
      const std::span<int32_t> columns = columns_.TakeRow(plane.samples.width);
      Shrink(plane, across, down, columns);
      RepeatColumns(plane, {across.Tile(), down.Tile()}, columns);
    }
    RepeatRows(plane, down.Tile());
  });
}

}  // namespace Zolvand
