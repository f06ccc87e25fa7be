// A picture mapped onto one quadrilateral and seen through another, whose edges fade outward.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/imaging/view.h"

namespace Zolvand {

struct Quad {
  Point topLeft;
  Point topRight;
  Point bottomLeft;
  Point bottomRight;
};

// y = slope * x + intercept, so no edge may be upright.
struct Line {
  static Line Through(Point from, Point to);

  double At(int32_t x) const { return slope * x + intercept; }

  double slope = 0;
  double intercept = 0;
};

struct QuadLines {
  explicit QuadLines(const Quad& quad);

  Line top;
  Line right;
  Line bottom;
  Line left;
};

// The level of a pixel inside the window. It falls by 1 with each pixel of a fading band.
inline constexpr int32_t kInsideLevel = 10;

// kInsideLevel inside or on an edge, otherwise -1. The quadrilateral must widen downward on both sides.
int32_t InsideQuad(const QuadLines& lines, int32_t x, int32_t y);

// Both lists are in raster order.
struct QuadMask {
  struct WindowPixel {
    Point at;
    Point source;  // in the picture
  };

  // A mix of the two ends of its band.
  struct BandPixel {
    Point at;
    Point edge;
    Point outside;
    double edgeWeight = 0;
  };

  std::vector<WindowPixel> window;
  std::vector<BandPixel> bands;
};

// `size` is that of both the picture and the canvas. A band's ends may lie beyond it.
QuadMask TraceQuadMask(const Quad& picture, const Quad& window, Size size);

}  // namespace Zolvand
