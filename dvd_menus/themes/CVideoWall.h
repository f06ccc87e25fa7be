#pragma once

#include <array>

#include "dvd_menus/toolkit/CMenuEffect.h"

namespace Zolvand {

// A clip behind a grid, in whose cells three other moments of it fade in and out at random.
class CVideoWall final : public CCaptionedMenu {
 public:
  explicit CVideoWall(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  void MoveTile(size_t tile);

  static constexpr size_t kTiles = 3;
  static constexpr int32_t kNoCell = -1;

  std::string sourcePath_;
  ClipCopies<1 + kTiles> clips_;
  Layers unusedLayers_;  // hosts describe entries for this theme too
  std::array<int32_t, kTiles> cells_{kNoCell, kNoCell, kNoCell};
};

}  // namespace Zolvand
