// The travel theme's open album: a picture split over two tilted pages with feathered edges.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/imaging/view.h"

namespace Zolvand {

class AlbumSpread {
 public:
  // Only the heights 404 and 540 have a spread.
  explicit AlbumSpread(Size output);

  // The size of the picture that it shows; empty when there is no spread.
  Size Box() const { return box_; }

  // The edges mix with pixels beside the pages. Those that come later in reading order count as they were
  // before anything was drawn, so this comes first on each frame.
  void Remember(Pixels canvas);
  // Draws within the top-left `area` of the canvas.
  void Draw(Pixels canvas, Size area, Pixels picture) const;

 private:
  struct PagePixel {
    Point at;
    Point source;  // in the picture
  };

  struct EdgePixel : PagePixel {
    Point mixAt;
    double weight;    // of the picture
    bool mixesAhead;  // mixAt comes later in reading order
    Pixel remembered{};
  };

  Size box_;
  std::vector<PagePixel> inside_;
  std::vector<EdgePixel> edges_;  // in reading order
};

}  // namespace Zolvand
