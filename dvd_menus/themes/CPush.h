#pragma once

#include <array>

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/picture.h"

namespace Zolvand {

// A clip that now and then is pushed once around the screen, under panels that lighten and darken it.
class CPush final : public CCaptionedMenu {
 public:
  explicit CPush(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;
  void AdvancePush(int32_t frameNumber);
  Point Shift() const;
  void DrawPanels(const Picture& canvas);

  enum class Direction { Right, Up, Left, Down };

  std::string sourcePath_;
  Clip clip_;
  Converter scaler_;
  Layers layers_;
  std::array<Scratch<uint8_t>, 2> panelMemory_;
  std::array<Plane, 2> panels_;            // for each pixel the luma that it is blended toward, or 0
  Direction direction_ = Direction::Down;  // of the last push
  bool pushing_ = false;
  int64_t step_ = 0;
};

}  // namespace Zolvand
