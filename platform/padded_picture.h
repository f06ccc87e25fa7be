// Pictures with the room that libswscale needs.
#pragma once

#include <array>
#include <cstdint>

#include "framework/imaging/scratch.h"
#include "framework/imaging/view.h"
#include "zolvand/video_frame.h"

namespace Zolvand::Platform {

inline constexpr int32_t kMaxPlanes = 4;

using Planes = std::array<Plane, kMaxPlanes>;

Planes PlanesOf(IRawVideoFrame& frame);

// Copies `src` into the top-left corner of `dst` and repeats its last row and its last `unit` bytes over the
// rest. What has nothing to repeat gets neutral chroma.
void CopyExtended(Plane dst, Plane src, int32_t unit);

// Frames round chroma down and may end with their last sample, while libswscale rounds up and reads and
// writes past the end of a row. So it works only on these pictures, which keep their memory when they are
// reshaped.
class PaddedPicture {
 public:
  // Leaves the pixels undefined.
  void Reshape(PixelFormat format, Size size);
  // Takes the pixels of a picture of this shape, and extends them to BlockSize.
  void Load(const Planes& source);

  PixelFormat Format() const { return format_; }
  Size Extent() const { return size_; }
  // The size rounded up so that every format has whole samples.
  Size BlockSize() const;
  // Each covers BlockSize.
  const Planes& AllPlanes() const { return planes_; }

 private:
  using CacheLine = std::array<uint8_t, 64>;

  PixelFormat format_{};
  Size size_;
  Planes planes_;
  std::array<Scratch<CacheLine>, kMaxPlanes> memory_;
};

}  // namespace Zolvand::Platform
