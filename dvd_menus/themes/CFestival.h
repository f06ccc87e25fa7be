#pragma once

#include "dvd_menus/toolkit/CMenuEffect.h"

namespace Zolvand {

// The clip shows through the dark parts of a mask clip, and after a while shrinks into a window.
class CFestival final : public CCaptionedMenu {
 public:
  explicit CFestival(IEffectHost* host);

 private:
  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  // The columns and rows that the clip has lost by this frame, before any limit.
  Point Shrinkage() const;
  Size WantedSize() const;
  Point Corner() const;

  std::string sourcePath_;
  std::string maskPath_;
  Size windowSize_;
  Point windowCorner_;
  int32_t fullSizeFrames_ = 0;
  Clip clip_;
  Clip mask_;
  Converter scaler_;
  Size clipSize_;
  bool shrinking_ = false;
};

}  // namespace Zolvand
