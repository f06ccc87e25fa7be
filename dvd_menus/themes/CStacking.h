#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"
#include "framework/imaging/scratch.h"

namespace Zolvand {

// A later moment of the clip lies tilted on the clip, and shrinks toward its centre. No captions are drawn.
class CStacking final : public CCaptionedMenu {
 public:
  explicit CStacking(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  std::string sourcePath_;
  ClipCopies<2> clips_;
  Scratch<Point> mapMemory_;
  Cached<Size, View<Point>> tiltMap_;
};

}  // namespace Zolvand
