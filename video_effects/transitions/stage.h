// What the transitions paint with.
#pragma once

#include <cstdint>

#include "framework/imaging/view.h"

namespace Zolvand {

// Not the exact values, and not to be improved: they decide the bytes of the pictures.
inline constexpr double kQuarterCircle = 1.570796325;
inline constexpr double kHalfCircle = 3.14159265;

// The bytes behind each of a frame's rows. `rows` must have the frame's whole width.
inline Plane PaddingOf(Pixels rows) {
  const Plane bytes = ViewAs<uint8_t>(rows);
  return WithPadding(bytes).Part(Rect{bytes.width, 0, static_cast<int32_t>(bytes.stride), bytes.rows});
}

// Whole rows take their padding with them, unless the strides differ.
inline void CopyPadding(Pixels dst, Pixels src) {
  if (dst.stride == src.stride) Copy(PaddingOf(dst), PaddingOf(src));
}

// A canvas and two pictures of its size, at one moment of a transition.
struct Stage {
  Pixels canvas;
  Pixels from;
  Pixels to;
  double elapsed = 0;  // since the start time; not negative
  double length = 1;   // positive

  int32_t Width() const { return canvas.width; }
  int32_t Height() const { return canvas.rows; }

  // 0 at the start time, 1 at the end time, and growing on after it.
  double Progress() const { return elapsed / length; }
  bool Ended() const { return elapsed >= length; }

  void ShowWhole(Pixels picture) const {
    Copy(canvas, picture);
    CopyPadding(canvas, picture);
  }

  // Each copies pixels from a picture to the canvas, as far as both reach.
  void Show(Pixels picture, Rect rect) const { Copy(canvas.Part(rect), picture.Part(rect)); }
  void ShowColumns(Pixels picture, int32_t x, int32_t count) const { ShowColumns(picture, x, count, x); }
  void ShowColumns(Pixels picture, int32_t x, int32_t count, int32_t pictureX) const {
    Copy(canvas.Part(Rect{x, 0, count, Height()}), picture.Part(Rect{pictureX, 0, count, Height()}));
  }
};

}  // namespace Zolvand
