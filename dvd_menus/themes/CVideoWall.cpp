#include "dvd_menus/themes/CVideoWall.h"

#include <algorithm>

#include "dvd_menus/toolkit/motion.h"
#include "dvd_menus/toolkit/picture.h"
#include "framework/random.h"

namespace Zolvand {
namespace {

// The grid has this many columns and rows. Its last row is a dimmed band for the buttons; the cells above it
// are numbered column by column.
constexpr int32_t kGrid = 4;
constexpr int32_t kCellRows = kGrid - 1;
constexpr int32_t kCells = kGrid * kCellRows;
constexpr int32_t kLineWidth = 5;
constexpr double kBandWeight = 0.5;

// The frames from one move of each tile to its next.
constexpr int32_t kPeriods[] = {53, 59, 61};
constexpr int32_t kFadeFrames = 10;

constexpr size_t kRightwardCaption = 2;

Size TileSize(Size wall) { return {wall.width / kGrid, wall.height / kGrid}; }

int32_t GridLine(int32_t length, int32_t index) {
  return static_cast<int32_t>(int64_t{length} * index / kGrid);
}

// A tile is invisible on the frame of its move.
double TileWeight(int32_t frameNumber, int32_t period) {
  const int32_t phase = frameNumber % period;
  return FadeWeight(std::min(phase, period - phase), kFadeFrames);
}

// At an odd corner the tile's first chroma column or row lies before the cell, and is left out.
void DrawTile(const Picture& canvas, const Picture& tile, Size size, int32_t cell, double weight) {
  const Point at{cell / kCellRows * size.width, cell % kCellRows * size.height};
  for (int plane = 0; plane < Picture::kPlanes; ++plane) {
    const auto [from, to] = PlaneOverlap(canvas, tile, at, plane);
    const Rect area = Intersection(to, SamplesWithin({at.x, at.y, size.width, size.height}, plane));
    Transform(
        canvas[plane].Part(area),
        [weight](uint8_t under, uint8_t over) { return WeightedBlend(over, under, weight); },
        tile[plane].Part(from).Part({area.x - to.x, area.y - to.y, area.width, area.height}));
  }
}

void DrawGrid(const Picture& canvas, Size wall) {
  for (int32_t index = 0; index <= kGrid; ++index) {
    const int32_t left = WrappingSub(GridLine(wall.width, index), kLineWidth / 2);
    const int32_t top = WrappingSub(GridLine(wall.height, index), kLineWidth / 2);
    for (const Rect line : {Rect{left, 0, kLineWidth, kInt32Max}, Rect{0, top, kInt32Max, kLineWidth}}) {
      for (int plane = 0; plane < Picture::kPlanes; ++plane) {
        Fill(canvas[plane].Part(SamplesWithin(line, plane)), BlackLevel(plane));
      }
    }
  }
}

// Captions speed up. One stops on its way right, all the others on their way left.
void Slide(TextInfo& info, int32_t frameNumber, size_t index) {
  info.x = HoldAt(Advance(info.x, info.speed, frameNumber), info.endX, index == kRightwardCaption);
  Drift(info);
}

}  // namespace

CVideoWall::CVideoWall(IEffectHost* host) : CCaptionedMenu("menu_videowall", host) {
  Bind("sourcePath", sourcePath_);
  BindLayers(unusedLayers_);
  for (size_t tile = 0; tile < kTiles; ++tile) MoveTile(tile);
}

bool CVideoWall::Initialize() {
  clips_.Open(Host(), sourcePath_, {0.25, 0.5, 0.75});
  captions_.Build();
  return true;
}

void CVideoWall::Draw(IRawVideoFrame& frame) {
  if (!clips_.Next()) return;
  const PixelFormat format = frame.GetPixelFormat();
  IRawVideoFrame* background = clips_.Scaled(0, format, ScaledSize(frame));
  std::array<IRawVideoFrame*, kTiles> tiles{};
  for (size_t tile = 0; tile < kTiles; ++tile) {
    tiles[tile] = clips_.Scaled(1 + tile, format, TileSize(ScaledSize(frame)));
  }
  if (!background || std::ranges::count(tiles, nullptr) > 0) return;
  const int32_t frameNumber = CountFrame();

  CopyUpright(frame, *background);
  const Picture canvas = Picture(frame).CommonPart(Picture(*background));
  const Size wall = MenuSize();
  for (size_t tile = 0; tile < kTiles; ++tile) {
    if (frameNumber % kPeriods[tile] == 0) MoveTile(tile);
    DrawTile(canvas, Picture::Upright(*tiles[tile]), TileSize(wall), cells_[tile],
             TileWeight(frameNumber, kPeriods[tile]));
  }
  DrawGrid(canvas, wall);
  DimRows(canvas, kBandWeight,
          [top = GridLine(wall.height, kCellRows)](int32_t row, int32_t) { return row >= top; });
  DrawCaptions(frame, {.motion = Slide, .shown = Shown::Always});
}

// To any cell that no other tile has, which may be its own again.
void CVideoWall::MoveTile(size_t tile) {
  cells_[tile] = kNoCell;
  int32_t cell = 0;
  do {
    cell = ThreadRandom().Next() % kCells;
  } while (std::ranges::count(cells_, cell) > 0);
  cells_[tile] = cell;
}

}  // namespace Zolvand
