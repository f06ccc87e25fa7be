#pragma once

#include "framework/imaging/converter.h"

namespace Zolvand {

enum class StereoMode : int32_t { RedBlue = 1, LeftRight = 2, TopDown = 3 };

// Composes the views of the two eyes into one picture.
class CZolvan3DRender {
 public:
  // `output` and `left` are two frames of one size, both in 4:2:0 or both in BGRA; `right` is converted to
  // match. Writes only pixels.
  void Render(StereoMode mode, IRawVideoFrame& output, IRawVideoFrame& left, IRawVideoFrame& right);

 private:
  IRawVideoFrame& Matched(IRawVideoFrame& right, IRawVideoFrame& left);

  Converter converter_;
};

}  // namespace Zolvand
