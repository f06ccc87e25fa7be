#pragma once

#include <cstdint>

#include "framework/owned.h"
#include "zolvand/video_frame.h"

namespace Zolvand {

enum class StereoMode : int32_t { RedBlue = 1, LeftRight = 2, TopDown = 3 };

// Composes the views of the two eyes into one picture.
class IZolvan3DRender {
 public:
  virtual void SetMode(StereoMode mode) = 0;
  // `output` and `left` are two frames of one size, both in 4:2:0 or both in BGRA; `right` is converted to
  // match. Writes only pixels.
  virtual void Render(IRawVideoFrame& output, IRawVideoFrame& left, IRawVideoFrame& right) = 0;
  virtual void Release() = 0;

 protected:
  ~IZolvan3DRender() = default;
};

Owned<IZolvan3DRender> MakeComposer();

}  // namespace Zolvand
