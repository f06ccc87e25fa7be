/*
 * Works out which canvas pixels show a picture pixel and which belong to a fading band.
 * TraceQuadMask clears a grid of cells, MapPicture fills those inside the window, MarkBands writes
 * the bands over them, and ListCells turns the grid into two lists. The order matters, because a
 * band replaces the window pixels that it crosses.
 */
#include "dvd_menus/toolkit/quad_mask.h"

#include <algorithm>

#include "framework/arithmetic.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {
namespace {

// The directions in which bands run away from their edge pixels.
constexpr Point kRightward{1, 0};
constexpr Point kLeftward{-1, 0};
constexpr Point kUpward{0, -1};

// Level 0 shows nothing, kInsideLevel is a window pixel, and the levels between are band pixels.
// Only window pixels use the source, and only band pixels the direction.
struct Cell {
  int32_t level = 0;
  Point source;
  Point direction;
};

Point Moved(Point from, Point direction, int32_t steps) {
  return {from.x + direction.x * steps, from.y + direction.y * steps};
}

int32_t EdgeRow(Point from, Point to, int32_t x) {
  return Trunc(static_cast<double>(to.y - from.y) / (to.x - from.x) * (x - from.x) + from.y);
}

// Of the picture's pixels that land on one cell, the last stays.
void MapPicture(View<Cell> cells, const Quad& picture, const QuadLines& window, Size size) {
  // Spreads the picture's columns evenly along its upper edge. With a width of 101 and corners at
  // 20 and 70, column 10 lands on 25, and so does column 11, at 25.5.
  const auto columnOf = [&](double u) {
    return Trunc(u * (picture.topRight.x - picture.topLeft.x) / (size.width - 1) + picture.topLeft.x);
  };
  for (int32_t u = 0; u < size.width; ++u) {
    const int32_t x = columnOf(u);
    // The next column would overwrite exactly the same cells, so this one can be skipped.
    if (u + 1 < size.width && columnOf(u + 1) == x) continue;
    const int32_t top = EdgeRow(picture.topLeft, picture.topRight, x);
    const int32_t bottom = EdgeRow(picture.bottomLeft, picture.bottomRight, x);
    for (int32_t v = 0; v < size.height; ++v) {
      const int32_t y = Trunc(static_cast<double>(bottom - top) / (size.height - 1) * v + top);
      Cell* cell = cells.Find({x, y});
      if (cell && InsideQuad(window, x, y) == kInsideLevel) *cell = {kInsideLevel, {u, v}, {}};
    }
  }
}

// A band that is at most `room` pixels long.
void MarkBand(View<Cell> cells, Point edge, Point direction, int32_t room) {
  // Starting at 1 leaves the edge pixel itself alone. A room of 4 gives the levels 9, 8, 7 and 6;
  // the tenth step of a full band writes level 0, which empties the cell.
  for (int32_t step = 1; step <= std::min(kInsideLevel, room); ++step) {
    if (Cell* cell = cells.Find(Moved(edge, direction, step))) *cell = {kInsideLevel - step, {}, direction};
  }
}

// No band reaches past the end of the edge that it starts from. Later bands replace earlier ones.
void MarkBands(View<Cell> cells, const Quad& window, const QuadLines& lines) {
  const auto within = [](double value, double low, double high) { return low <= value && value <= high; };
  for (int32_t y = 0; y < cells.rows; ++y) {
    for (int32_t x = 0; x < cells.width; ++x) {
      if (within(y, lines.top.At(x) - 0.5, lines.top.At(x) + 0.5) && x >= window.topLeft.x) {
        MarkBand(cells, {x, y}, kRightward, window.topRight.x - x);
      }
      if (within(y, lines.right.At(x), lines.right.At(x) + 1) && y <= window.bottomRight.y) {
        MarkBand(cells, {x, y}, kUpward, y - window.topRight.y);
      }
      if (within(y, lines.bottom.At(x) - 0.5, lines.bottom.At(x)) && x <= window.bottomRight.x) {
        MarkBand(cells, {x, y}, kLeftward, x - window.bottomLeft.x);
      }
      if (within(y, lines.left.At(x), lines.left.At(x) + 1) && y <= window.bottomLeft.y) {
        MarkBand(cells, {x, y}, kUpward, y - window.topLeft.y);
      }
    }
  }
}

QuadMask ListCells(View<Cell> cells) {
  QuadMask mask;
  for (int32_t y = 0; y < cells.rows; ++y) {
    for (int32_t x = 0; x < cells.width; ++x) {
      const auto [level, source, direction] = cells.Row(y)[x];
      const Point at{x, y};
      if (level == kInsideLevel) {
        mask.window.push_back({at, source});
      } else if (level > 0) {
        // The two ends lie kInsideLevel steps apart. At level 7 the edge is 3 steps back, the
        // outside end is 7 steps further on, and the edge weighs 0.7.
        mask.bands.push_back({at, Moved(at, direction, level - kInsideLevel), Moved(at, direction, level),
                              static_cast<double>(level) / kInsideLevel});
      }
    }
  }
  return mask;
}

}  // namespace

Line Line::Through(Point from, Point to) {
  // A double, so that neither division drops a fraction. From (10, 30) to (30, 70) the slope is 2
  // and the intercept (900 - 700) / 20 = 10; swapping the points gives the same line.
  const double run = to.x - from.x;
  return {(to.y - from.y) / run, (to.x * from.y - to.y * from.x) / run};
}

QuadLines::QuadLines(const Quad& quad)
    : top(Line::Through(quad.topLeft, quad.topRight)),
      right(Line::Through(quad.topRight, quad.bottomRight)),
      bottom(Line::Through(quad.bottomRight, quad.bottomLeft)),
      left(Line::Through(quad.bottomLeft, quad.topLeft)) {}

int32_t InsideQuad(const QuadLines& lines, int32_t x, int32_t y) {
  // Positive under the line, since y grows downward. A pixel under both side edges lies between
  // them only because the quadrilateral widens downward.
  const auto below = [&](const Line& line) { return y - line.slope * x - line.intercept; };
  const bool inside =
      below(lines.top) >= 0 && below(lines.right) >= 0 && below(lines.bottom) <= 0 && below(lines.left) >= 0;
  return inside ? kInsideLevel : -1;
}

QuadMask TraceQuadMask(const Quad& picture, const Quad& window, Size size) {
  // In a window that widens downward, the bottom corners reach furthest right and down. Adding 1
  // turns a last coordinate into a size.
  const Size reach{window.bottomRight.x + 1, std::max(window.bottomLeft.y, window.bottomRight.y) + 1};
  Scratch<Cell> memory;
  const View<Cell> cells = memory.Take(CommonSize(size, reach));
  Fill(cells, {});
  const QuadLines lines(window);
  MapPicture(cells, picture, lines, size);
  MarkBands(cells, window, lines);
  return ListCells(cells);
}

}  // namespace Zolvand
