#pragma once

#include <array>
#include <vector>

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "framework/imaging/working_format.h"

namespace Zolvand {

// Three moments of a clip fly in as panels seen in perspective, each above its mirror image.
class CRectangles final : public CCaptionedMenu {
 public:
  explicit CRectangles(IEffectHost* host);

  // A panel's outline follows from the columns of its two upright edges.
  struct Trapezoid {
    int32_t left = 0;
    int32_t right = 0;
    bool atRest = false;

    bool operator==(const Trapezoid&) const = default;
  };

  // Where a pixel of the clip goes.
  struct Landing {
    Point from;
    Point to;
    bool onSoftEdge = false;
  };

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  static constexpr size_t kPanels = 3;

  std::string sourcePath_;
  ClipCopies<kPanels> clips_;
  WorkingFormat working_{PixelFormatBGRA, WorkingFormat::CopyBack::kThroughPlatform};
  std::array<Cached<Trapezoid, std::vector<Landing>>, kPanels> landings_;
};

}  // namespace Zolvand
