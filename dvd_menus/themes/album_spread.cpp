#include "dvd_menus/themes/album_spread.h"

#include <algorithm>
#include <optional>

#include "dvd_menus/toolkit/blend.h"
#include "dvd_menus/toolkit/quad_mask.h"

namespace Zolvand {
namespace {

struct Page {
  Line top, right, bottom, left;

  bool Holds(int32_t x, int32_t y) const {
    return top.At(x) <= y && y <= right.At(x) && y <= bottom.At(x) && y >= left.At(x);
  }
};

struct Layout {
  int32_t height;
  Page left;
  Page right;
  int32_t firstFeatheredRow;
  int32_t lastFeatheredRow;
  Rect box;
};

constexpr Layout kLayouts[] = {
    {404,
     {{0.1374, 9.2366}, {-5.3871, 2853.3548}, {0.1786, 161.5714}, {-4.0, 1601.0}},
     {{0.2612, -51.7313}, {-10.0, 6587.0}, {0.2635, 123.25}, {-5.3548, 2823.6774}},
     62,
     287,
     {350, 70, 304, 200}},
    {540,
     {{0.1894, 10.4621}, {-7.4, 3967.5}, {0.2394, 213.8732}, {-5.325, 2122.475}},
     {{0.3456, -67.9411}, {-13.4112, 8846.8325}, {0.3469, 165.0816}, {-8.0, 4203.0}},
     83,
     384,
     {340, 70, 330, 310}}};

constexpr int32_t kLayoutWidth = 720;  // no page reaches beyond it

// How far the feathering of a page's top edge may run to the right, and that of its bottom edge to the left.
struct ColumnLimits {
  int32_t top;
  int32_t bottom;
};
constexpr ColumnLimits kLeftLimits{515, 343};
constexpr ColumnLimits kRightLimits{646, 481};

// Written out, so that they do not depend on a library's rounding.
struct Tilt {
  double sin;
  double cos;
};
constexpr Tilt kLeftTilt{0.15643446504023087, 0.9876883405951378};  // 9 degrees
constexpr Tilt kRightTilt{0.1908089953765448, 0.981627183447664};   // 11 degrees
constexpr int32_t kRightShift = 5;

// The directions in which edges fade out, and in which they find the pixels to mix with.
constexpr Point kTopEdge{1, 0};
constexpr Point kBottomEdge{-1, 0};
constexpr Point kLeftEdge{0, -1};
constexpr Point kRightEdge{0, 1};

constexpr int32_t kOpaque = 10;

struct Cover {
  int32_t tenths = 0;  // the picture's share of the pixel
  Point edge;
};

// What the pages cover. Feathered runs reach into their neighbours and are overwritten by later pixels, so
// the order of the scan shapes the edges.
class CoverMap {
 public:
  CoverMap(const Layout& layout, Size size) : size_(size), covers_(CheckedPixels(size)) {
    for (int32_t y = 0; y < size.height; ++y) {
      for (int32_t x = 0; x < size.width; ++x) Scan(layout, x, y);
    }
  }

  Cover& At(Point at) { return covers_[at.y * size_.width + at.x]; }

 private:
  void Scan(const Layout& layout, int32_t x, int32_t y) {
    const bool onLeft = layout.left.Holds(x, y);
    if (!onLeft && !layout.right.Holds(x, y)) return;
    const Page& page = onLeft ? layout.left : layout.right;
    const ColumnLimits limits = onLeft ? kLeftLimits : kRightLimits;
    if (y <= page.top.At(x) + 1) {
      Feather({x - 1, y}, kTopEdge, [&](Point at) { return at.x <= limits.top; });
    } else if (y >= page.bottom.At(x) - 1) {
      Feather({x + 1, y}, kBottomEdge, [&](Point at) { return at.x >= limits.bottom; });
    } else if (onLeft && y <= page.left.At(x) + 3) {
      Feather({x, y + 2}, kLeftEdge, [&](Point at) { return at.y >= layout.firstFeatheredRow; });
    } else if (!onLeft && y >= page.right.At(x) - 0.5) {
      Feather({x, y - 2}, kRightEdge, [&](Point at) { return at.y <= layout.lastFeatheredRow; });
    } else {
      At({x, y}).tenths = kOpaque;
    }
  }

  // No run comes near the top, the bottom or the left side of the map.
  template <class Allowed>
  void Feather(Point at, Point edge, Allowed allowed) {
    for (int32_t tenths = kOpaque - 1; tenths > 0; --tenths, at = {at.x + edge.x, at.y + edge.y}) {
      if (at.x < size_.width && allowed(at)) At(at) = {tenths, edge};
    }
  }

  Size size_;
  std::vector<Cover> covers_;
};

// The pixel of the picture that shows at a place. Where both halves reach, the right one lies on top.
std::optional<Point> SourceOf(Point at, Rect box) {
  const Point half{box.width / 2, box.height / 2};
  const auto turnBack = [&](int32_t dx, int32_t dy, Tilt tilt) {
    return Point{Trunc(dx * tilt.cos + dy * tilt.sin + half.x),
                 Trunc(dy * tilt.cos - dx * tilt.sin + half.y)};
  };
  const Point offset{at.x - half.x - box.x, at.y - half.y - box.y};
  const Point right = turnBack(offset.x + kRightShift, offset.y - kRightShift, kRightTilt);
  if (right.x >= half.x && right.x < box.width && right.y >= 0 && right.y < box.height) return right;
  const Point left = turnBack(offset.x, offset.y, kLeftTilt);
  if (left.x > 0 && left.x < half.x && left.y > 0 && left.y < box.height) return left;
  return std::nullopt;
}

bool Within(Point at, Size size) { return at.x < size.width && at.y < size.height; }

// Beyond the right side or the bottom, the nearest pixel.
Pixel Nearest(Pixels pixels, Point at) {
  return pixels.Row(std::min(at.y, pixels.rows - 1))[std::min(at.x, pixels.width - 1)];
}

}  // namespace

AlbumSpread::AlbumSpread(Size output) {
  const Layout* layout = std::ranges::find(kLayouts, output.height, &Layout::height);
  if (layout == std::end(kLayouts)) return;
  box_ = {layout->box.width, layout->box.height};
  const Size size{std::clamp(output.width, 0, kLayoutWidth), output.height};
  CoverMap map(*layout, size);
  for (int32_t y = 0; y < size.height; ++y) {
    for (int32_t x = 0; x < size.width; ++x) {
      const auto [tenths, edge] = map.At({x, y});
      const std::optional<Point> source = tenths == 0 ? std::nullopt : SourceOf({x, y}, layout->box);
      if (!source) continue;
      const PagePixel pixel{{x, y}, *source};
      if (tenths == kOpaque) {
        inside_.push_back(pixel);
      } else {
        edges_.push_back({pixel,
                          {x + tenths * edge.x, y + tenths * edge.y},
                          tenths / double{kOpaque},
                          edge == kTopEdge || edge == kRightEdge});
      }
    }
  }
}

void AlbumSpread::Remember(Pixels canvas) {
  if (canvas.Empty()) return;
  for (EdgePixel& edge : edges_) edge.remembered = Nearest(canvas, edge.mixAt);
}

void AlbumSpread::Draw(Pixels canvas, Size area, Pixels picture) const {
  area = CommonSize(area, canvas.Extent());
  const auto isDrawn = [&](const PagePixel& pixel) {
    return Within(pixel.at, area) && Within(pixel.source, picture.Extent());
  };
  for (const PagePixel& pixel : inside_) {
    if (!isDrawn(pixel)) continue;
    Pixel& target = canvas.Row(pixel.at.y)[pixel.at.x];
    target = target.WithColor(picture.Row(pixel.source.y)[pixel.source.x].word);
  }
  for (const EdgePixel& edge : edges_) {
    if (!isDrawn(edge)) continue;
    const Pixel under = edge.mixesAhead ? edge.remembered : Nearest(canvas, edge.mixAt);
    Pixel& target = canvas.Row(edge.at.y)[edge.at.x];
    target = target.WithColor(BlendColor(picture.Row(edge.source.y)[edge.source.x], under, edge.weight).word);
  }
}

}  // namespace Zolvand
